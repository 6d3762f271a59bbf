/*
 * Shifts each list entry right by its IndentRole level times IndentWidth, and widens its size hint
 * by the same amount.
 */
#include "settings/dialog/IndentedItemDelegate.h"

void IndentedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem shifted = option;
    // For example, level 2 starts 24 pixels in, and an entry without IndentRole data reads as 0.
    shifted.rect.setLeft(option.rect.left() + index.data(IndentRole).toInt() * IndentWidth);
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize IndentedItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index)
           + QSize(index.data(IndentRole).toInt() * IndentWidth, 0);
}
