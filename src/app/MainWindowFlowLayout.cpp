/*
 * A QLayout that wraps its items into lines. arrange() serves both measuring, through
 * heightForWidth, and placing, through setGeometry, so the height reported for a width is the one
 * laid out. Items join the current line until the next one's base width plus spacing overflows the
 * area. Each line is as tall as its tallest item, items are centred vertically in it, and
 * horizontally expanding items, stretches included, split the leftover width. The layout owns its
 * items and deletes them when it is destroyed.
 */
#include "app/MainWindowFlowLayout.h"

#include <QSpacerItem>
#include <QWidget>

MainWindowFlowLayout::MainWindowFlowLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

MainWindowFlowLayout::~MainWindowFlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void MainWindowFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    // Marks the cached geometry stale so that the layout is recalculated with the new item.
    invalidate();
}

void MainWindowFlowLayout::addStretch()
{
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QLayoutItem* MainWindowFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

namespace {
// Hidden widgets take no place; a stretch does, though Qt calls it empty.
bool takesPlace(QLayoutItem* item)
{
    return !item->isEmpty() || item->spacerItem();
}

// The width an item asks for when the line is split: an expanding item is
// content with its minimum, as it gets the line's spare width afterwards.
int baseWidth(const QLayoutItem* item)
{
    if (item->expandingDirections() & Qt::Horizontal)
        return item->minimumSize().width();
    return item->sizeHint().width();
}
} // namespace

int MainWindowFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize MainWindowFlowLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : m_items) {
        if (!takesPlace(item))
            continue;
        width += item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
        ++shown;
    }
    // Three shown items with spacing 6 add 12 between them; with no items, nothing is added.
    width += qMax(0, shown - 1) * spacing();
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize MainWindowFlowLayout::minimumSize() const
{
    // One item per line at the narrowest.
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void MainWindowFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int MainWindowFlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();

    // Split into lines by the items' preferred widths.
    QList<QList<QLayoutItem*>> lines(1);
    int used = 0;
    for (QLayoutItem* item : m_items) {
        if (!takesPlace(item))
            continue;
        const int width = baseWidth(item);
        const int needed = lines.last().isEmpty() ? width : used + gap + width;
        // The first item of a line stays on it even when it is wider than the area, so an
        // over-wide item gets a line of its own.
        if (!lines.last().isEmpty() && needed > area.width()) {
            lines.append(QList<QLayoutItem*>());
            used = width;
        } else {
            used = needed;
        }
        lines.last().append(item);
    }

    int y = area.top();
    for (const auto& line : std::as_const(lines)) {
        if (line.isEmpty())
            continue;
        int lineHeight = 0;
        int lineWidth = 0;
        int expanding = 0;
        for (const QLayoutItem* item : line) {
            lineHeight = qMax(lineHeight, item->sizeHint().height());
            lineWidth += baseWidth(item);
            if (item->expandingDirections() & Qt::Horizontal)
                ++expanding;
        }
        // Area 300, gap 6, items 80 and 100 and a stretch of base 0: the line is 180 + 12 = 192
        // wide, so 108 is spare and goes to the stretch.
        lineWidth += gap * (int(line.size()) - 1);
        const int spare = qMax(0, area.width() - lineWidth);
        if (apply) {
            int x = area.left();
            int shared = 0;
            for (QLayoutItem* item : line) {
                int width = baseWidth(item);
                if (expanding > 0 && (item->expandingDirections() & Qt::Horizontal)) {
                    ++shared;
                    // The last expanding item also takes the remainder: a spare of 10 over 3 items
                    // gives 3, 3 and 4.
                    width += spare / expanding + (shared == expanding ? spare % expanding : 0);
                }
                // Never wider than the line, so a lone wide item is cut, not spilled.
                width = qMin(width, area.right() + 1 - x);
                const int height = item->sizeHint().height();
                item->setGeometry(QRect(x, y + (lineHeight - height) / 2, qMax(0, width), height));
                x += width + gap;
            }
        }
        y += lineHeight + gap;
    }
    // Takes off the gap added after the last line. With no items, y ends above the top, and qMax
    // clamps the height to 0.
    y -= gap;
    return qMax(0, y - area.top()) + contentsMargins().top() + contentsMargins().bottom();
}
