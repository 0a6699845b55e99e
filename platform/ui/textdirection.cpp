#include "platform/ui/textdirection.h"

Qt::LayoutDirection TextDirection(QStringView text, Qt::LayoutDirection ifNone) {
  if (text.isRightToLeft()) return Qt::RightToLeft;  // the first strong one, isolates skipped
  for (QChar c : text)
    if (c.direction() == QChar::DirL) return Qt::LeftToRight;
  return ifNone;
}

CString Isolated(const CString& strText) { return "\xE2\x81\xA8" + strText + "\xE2\x81\xA9"; }

// The option's leading alignment then falls on the side the text begins.
void OwnDirectionDelegate::initStyleOption(QStyleOptionViewItem* pOption,
                                           const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(pOption, index);
  pOption->direction = TextDirection(pOption->text, pOption->direction);
}
