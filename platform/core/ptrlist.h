// CTypedPtrList: a list of pointers it does not own, walked by POSITION.
//
// A POSITION names one node and stays valid until that node is removed, so removing the
// node just returned by GetNext does not disturb the walk.
#pragma once

#include <memory>

#include "platform/core/diag.h"
#include "platform/core/types.h"

typedef struct PositionTag* POSITION;

template <class T>
class CTypedPtrList {
 public:
  CTypedPtrList() = default;
  CTypedPtrList(const CTypedPtrList&) = delete;
  CTypedPtrList& operator=(const CTypedPtrList&) = delete;
  ~CTypedPtrList() { RemoveAll(); }

  BOOL IsEmpty() const { return m_nCount == 0; }
  int GetCount() const { return m_nCount; }

  POSITION AddHead(T* p) { return InsertBefore(m_pHead, p); }
  POSITION AddTail(T* p) { return InsertBefore(nullptr, p); }

  T* GetHead() const {
    ASSERT(m_pHead != nullptr);
    return m_pHead->value;
  }
  T* GetTail() const {
    ASSERT(m_pTail != nullptr);
    return m_pTail->value;
  }
  T* RemoveHead() {
    T* p = GetHead();
    Unlink(m_pHead);
    return p;
  }
  T* RemoveTail() {
    T* p = GetTail();
    Unlink(m_pTail);
    return p;
  }
  void RemoveAll() {
    while (m_pHead) Unlink(m_pHead);
  }

  POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
  POSITION GetTailPosition() const { return ToPosition(m_pTail); }

  // The pointer at pos; pos moves to the next node (nullptr after the last).
  T* GetNext(POSITION& pos) const {
    Node* node = ToNode(pos);
    pos = ToPosition(node->next);
    return node->value;
  }
  // The pointer at pos; pos moves to the previous node (nullptr before the first).
  T* GetPrev(POSITION& pos) const {
    Node* node = ToNode(pos);
    pos = ToPosition(node->prev);
    return node->value;
  }
  T* GetAt(POSITION pos) const { return ToNode(pos)->value; }
  void SetAt(POSITION pos, T* p) { ToNode(pos)->value = p; }

  void RemoveAt(POSITION pos) { Unlink(ToNode(pos)); }

  // First node holding p after startAfter (from the head when nullptr), or nullptr.
  POSITION Find(T* p, POSITION startAfter = nullptr) const {
    Node* node = startAfter ? ToNode(startAfter)->next : m_pHead;
    while (node && node->value != p) node = node->next;
    return ToPosition(node);
  }

 private:
  struct Node {
    T* value;
    Node* prev;
    Node* next;
  };

  // The list owns its nodes through these links; Unlink is the one place they are freed.
  POSITION InsertBefore(Node* where, T* p) {
    Node* prev = where ? where->prev : m_pTail;
    Node* node = std::make_unique<Node>(Node{p, prev, where}).release();
    (prev ? prev->next : m_pHead) = node;
    (where ? where->prev : m_pTail) = node;
    ++m_nCount;
    return ToPosition(node);
  }
  void Unlink(Node* node) {
    std::unique_ptr<Node> owner(node);
    (node->prev ? node->prev->next : m_pHead) = node->next;
    (node->next ? node->next->prev : m_pTail) = node->prev;
    --m_nCount;
  }
  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* ToNode(POSITION pos) {
    ASSERT(pos != nullptr);
    return reinterpret_cast<Node*>(pos);
  }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  int m_nCount = 0;
};
