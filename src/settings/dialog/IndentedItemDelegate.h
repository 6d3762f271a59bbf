#pragma once
#include <QStyledItemDelegate>

// Draws list entries shifted right by their indent level (an int in IndentRole).
class IndentedItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int IndentRole = Qt::UserRole + 1;
    static constexpr int IndentWidth = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
