#pragma once
#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps onto further lines when the
// width runs out, so a row of buttons stays whole when the window is narrow.
// On each line, items that expand horizontally share the width left over.
class MainWindowFlowLayout : public QLayout {
public:
    explicit MainWindowFlowLayout(QWidget* parent = nullptr);
    ~MainWindowFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    // A gap that takes the width the other items leave on its line.
    void addStretch();
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
};
