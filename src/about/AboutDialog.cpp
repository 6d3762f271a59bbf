/*
 * Builds a fixed-size About window whose picture is drawn in code and shown twice at the same
 * place: Image1 holds the unchanged picture and Image2, raised on top of it, holds the rippled
 * copy. While the window is shown, a 25 ms timer steps the water field and redraws Image2 from the
 * unchanged source. Mouse moves over either picture add height at the pointer. The Changes button
 * switches between the short and the long height, which hides or shows the history. The water
 * effect uses the same random function as the timer's random blobs: the one passed in, or the
 * global generator.
 */
#include "about/AboutDialog.h"

#include "common/SelfUpdateLine.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// 25 ms between ticks gives about 40 water steps a second.
constexpr int kTickMs = 25;
const QPoint kPictureAt(8, 8);

// A bold 16-point navy label placed at a fixed spot; the parent owns it, so the returned pointer
// may be dropped.
QLabel* navyLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(16);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->setGeometry(geometry);
    return label;
}

// Shown in the history box after decoding as Latin-1, so it has to keep to those characters.
const char kHistory[] = "ver 3.0\n"
                        "- Runs on Linux and Windows\n"
                        "- Card list report with preview, PDF, CSV and text export\n"
                        "- Report templates edited with a live preview\n"
                        "- Printing from the command line (vek02-cli print)\n"
                        "- Update check over https with size and checksum test\n"
                        "ver 2.0\n"
                        "- M:BUS readers with 4000 card slots\n"
                        "- Offline changes written later\n"
                        "ver 1.0\n"
                        "- First version: HLM:BUS readers, card list and parameters\n";

} // namespace

// An opaque 150 x 110 picture: a blue sky gradient, the reader's body, a green window and a yellow
// card with the letters on it.
QImage aboutPicture()
{
    QImage image(150, 110, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 110);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(170, 210, 240));
    p.fillRect(image.rect(), sky);
    // A card reader: a rounded body with a window and a card in front of it.
    p.setPen(QPen(QColor(30, 30, 40), 2));
    p.setBrush(QColor(235, 235, 240));
    p.drawRoundedRect(QRectF(48, 12, 54, 86), 8, 8);
    p.setBrush(QColor(20, 120, 60));
    p.drawEllipse(QPointF(75, 32), 7, 7);
    p.setBrush(QColor(250, 200, 40));
    p.drawRoundedRect(QRectF(60, 52, 52, 32), 4, 4);
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRectF(60, 52, 52, 32), Qt::AlignCenter, QStringLiteral("VEK"));
    return image;
}

// m_random is declared before m_water, so it is set first and m_water gets the chosen function
// rather than an empty one. The field starts at 0 x 0 and is sized to the picture at the end of
// the constructor.
AboutDialog::AboutDialog(const QString& version, const QString& bitness, QWidget* parent, WaterEffect::Random random)
    : QDialog(parent), m_random(random ? std::move(random)
                                       : WaterEffect::Random([](int bound) {
                                             return int(QRandomGenerator::global()->bounded(bound));
                                         })),
      m_picture(aboutPicture()), m_water(0, 0, m_random)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(QPixmap::fromImage(m_picture));
    m_image1->setGeometry(QRect(kPictureAt, m_picture.size()));
    // A separate buffer, so rendering never writes into the source it bends.
    m_rendered = m_picture.copy();
    m_image2 = new QLabel(this);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setPixmap(QPixmap::fromImage(m_rendered));
    m_image2->setGeometry(QRect(kPictureAt, m_picture.size()));
    m_image2->raise();
    // Mouse tracking makes move events arrive without a button held down; the filter passes them
    // to eventFilter().
    for (QLabel* image : {m_image1, m_image2}) {
        image->setMouseTracking(true);
        image->installEventFilter(this);
    }

    navyLabel(this, "Label1", QStringLiteral("2018"), QRect(172, 6, 185, 28));
    navyLabel(this, "Label2", QStringLiteral("VEK02 team"), QRect(172, 34, 185, 28));
    navyLabel(this, "ver", QStringLiteral("ver. ") + version + QLatin1Char('\n') + bitness, QRect(172, 62, 105, 56));

    m_changes = new QPushButton(QStringLiteral("Changes"), this);
    m_changes->setObjectName(QStringLiteral("BitBtn1"));
    // At least 75 pixels wide, wider if the text needs it, and placed 8 pixels from the right
    // edge.
    const int changesWidth = std::max(75, m_changes->sizeHint().width());
    m_changes->setGeometry(kWidth - 8 - changesWidth, 94, changesWidth, 24);
    connect(m_changes, &QPushButton::clicked, this, &AboutDialog::BitBtn1Click);

    m_installation = new QLabel(this);
    m_installation->setObjectName(QStringLiteral("Installation"));
    m_installation->setGeometry(8, 119, kWidth - 16, 16);
    // Shows the portable wording with no folder until the caller sets the real installation.
    setInstallation(true, QString());

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(QStringLiteral("Changes"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setPlainText(QString::fromLatin1(kHistory));
    m_memo->setGeometry(0, 136, kWidth, 209);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &AboutDialog::Timer1Timer);

    // The field gets the picture's size, so each picture pixel has one height.
    m_water.setSize(m_picture.width(), m_picture.height());
    setClientHeight(kShortHeight);
}

void AboutDialog::setInstallation(bool portable, const QString& dataFolder)
{
    // The words of the start-up log.
    m_installation->setText(selfUpdateLine(portable));
    m_installation->setToolTip(dataFolder);
}

void AboutDialog::setClientHeight(int height)
{
    // The history spans y 136 to 344: at the short height 160 its bottom lies below the window and
    // it is hidden, and at 375 it is shown.
    setFixedSize(kWidth, height);
    // The short window ends above the history: no part of it shows there.
    m_memo->setVisible(m_memo->y() < height && m_memo->geometry().bottom() < height);
}

void AboutDialog::BitBtn1Click()
{
    // Any height other than the short one switches to the short one.
    setClientHeight(height() == kShortHeight ? kLongHeight : kShortHeight);
}

void AboutDialog::Timer1Timer()
{
    // About one tick in eight drops a blob at a random place (-1 is outside the field), with a
    // height of 50 to 549 and radius 1.
    if (m_random(8) == 1)
        m_water.blob(-1, -1, 50 + m_random(500), 1);
    m_water.render(m_picture, m_rendered);
    m_image2->setPixmap(QPixmap::fromImage(m_rendered));
}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the window is shown it starts the ripples and opens at the short height, centred
    // on the parent's top-level window rather than on the parent itself.
    m_timer->start();
    setClientHeight(kShortHeight);
    if (parentWidget()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(parentWidget()->window()->geometry().center());
        move(frame.topLeft());
    }
}

void AboutDialog::closeEvent(QCloseEvent* event)
{
    // The ripples run only while the window is visible.
    m_timer->stop();
    QDialog::closeEvent(event);
}

void AboutDialog::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    QDialog::hideEvent(event);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_image1 || watched == m_image2) && event->type() == QEvent::MouseMove) {
        // Both labels sit where the picture sits and have its size, so label coordinates are
        // picture coordinates, which are the water field's coordinates too.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_water.blob(at.x(), at.y(), 100, 1);
    }
    // The event still goes on to the base class, so the labels receive it as well.
    return QDialog::eventFilter(watched, event);
}
