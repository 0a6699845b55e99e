// Names and titles in their own direction. Qt's text fields and labels take a
// text's direction from the text; its item views lay every entry in the
// view's direction, so that in a left-to-right program an Arabic or Hebrew
// name stands at the left and a mixed one ("אלבום NQ001") reads in the wrong
// order. The delegate here lays each entry as the fields do.
#pragma once

#include <QStringView>
#include <QStyledItemDelegate>

#include "platform/core/cstring.h"

// The direction of the text's first strong character; ifNone for a text with
// none (digits, punctuation).
Qt::LayoutDirection TextDirection(QStringView text, Qt::LayoutDirection ifNone);

// The text between U+2068 and U+2069: inside a sentence it keeps its own
// direction (a title in Hebrew with a catalogue number in it reads as typed)
// and leaves the sentence's order alone.
CString Isolated(const CString& strText);

// Each entry's text laid in its own direction and aligned to where it begins.
class OwnDirectionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* pOption, const QModelIndex& index) const override;
};
