// Where the groups of the main window and the active-folder label stand, and
// how they follow the window's size.
#include "app/MainWindow.h"

#include "app/LogView.h"
#include "presenter/MainWindowFolderLabel.h"
#include "app/MainWindowSizeRules.h"

#include <QGroupBox>
#include <QLabel>
#include <QScreen>

namespace {
// Column widths and gaps of the client area. The two table groups on the left
// take whatever width the window gives; the operation groups and the log keep
// theirs and stay at the right edge.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kOperationsWidth = 232;
constexpr int kLogWidth = 249;
constexpr int kLogRightGap = 3;
constexpr int kLogTop = 3;
constexpr int kLogBottomGap = 3;
constexpr int kTopGroupHeight = 186;
constexpr int kBottomGap = 6;
} // namespace

void MainWindow::placeClientArea()
{
    const int clientW = m_client->width();
    const int clientH = m_client->height();

    // Log column, far right, from top to bottom.
    const int logLeft = clientW - kLogRightGap - kLogWidth;
    m_memo->setGeometry(logLeft, kLogTop, kLogWidth, clientH - kLogTop - kLogBottomGap);

    // Operation groups: stacked at the right, each as high as its content,
    // "VEK info" down to the bottom.
    const int opsLeft = logLeft - kGap - kOperationsWidth;
    int top = kMargin;
    for (QGroupBox* box : {m_groupPort, m_groupParams, m_groupCards}) {
        const int height = box->sizeHint().height();
        box->setGeometry(opsLeft, top, kOperationsWidth, height);
        top += height + kGap;
    }
    m_groupInfo->setGeometry(opsLeft, top, kOperationsWidth, clientH - kBottomGap - top);

    // Table groups: left, as wide as the rest.
    // When its rows wrap on a narrow window, the reader group grows by as
    // much, so its grid keeps its height.
    const int tablesWidth = opsLeft - kGap - kMargin;
    const int wrapped = qMax(0, m_groupVekData->heightForWidth(tablesWidth)
                                    - m_groupVekData->heightForWidth(QWIDGETSIZE_MAX / 2));
    const int topHeight = kTopGroupHeight + wrapped;
    m_groupVekData->setGeometry(kMargin, kMargin, tablesWidth, topHeight);
    const int cardTop = kMargin + topHeight + kGap;
    m_groupCardTable->setGeometry(kMargin, cardTop, tablesWidth, clientH - kBottomGap - cardTop);

    applyLogWidthRule();
}

void MainWindow::applyLogWidthRule()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const auto width =
        MainWindowSizeRules::logWidthAfterResize(s->geometry().width(), frameGeometry().width(), m_memo->x());
    if (width)
        m_memo->resize(*width, m_memo->height());
}

void MainWindow::applyMaximizedGeometry()
{
    const QScreen* s = screen();
    if (!s || !isMaximized())
        return;
    const QRect wanted = MainWindowSizeRules::maximizedGeometry(s->availableGeometry());
    if (frameGeometry() != wanted) {
        // Frame geometry is wanted; the window is placed by its client area.
        const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                             frameGeometry().right() - geometry().right(),
                             frameGeometry().bottom() - geometry().bottom());
        setGeometry(wanted.marginsRemoved(frame));
    }
}

void MainWindow::placeActiveFolderLabel()
{
    m_lbl1->resize(m_lbl1->sizeHint());
    m_lblActiveFolder->resize(m_lblActiveFolder->sizeHint());
    const int lineHeight = qMax(m_lbl1->height(), m_lblActiveFolder->height());
    // The box is always two lines high, so the row does not jump when the text changes.
    const int boxHeight = 2 * lineHeight + 1;
    QWidget* box = m_lblActiveFolder->parentWidget();
    if (MainWindowFolderLabel::standsOnOneLine(m_lblActiveFolder->width())) {
        const int top = (boxHeight - lineHeight) / 2;
        m_lbl1->move(0, top);
        m_lblActiveFolder->move(m_lbl1->width(), top);
        box->setFixedSize(m_lbl1->width() + m_lblActiveFolder->width(), boxHeight);
    } else {
        m_lbl1->move(0, 0);
        m_lblActiveFolder->move(0, lineHeight + 1);
        box->setFixedSize(qMax(m_lbl1->width(), m_lblActiveFolder->width()), boxHeight);
    }
}
