#pragma once
// The "About" window: the program's picture with the water ripples, the year,
// the maker, the version and, after "Changes", the version history.
#include "about/WaterEffect.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The program's own name for this window stays its objectName: "Form4" (TForm4).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShortHeight = 160;
    static constexpr int kLongHeight = 375;
    static constexpr int kWidth = 365;

    // `version` and `bitness` are AppVersion and AppBitness.
    AboutDialog(const QString& version, const QString& bitness, QWidget* parent = nullptr,
           WaterEffect::Random random = {});

    // The line under the picture: a portable copy keeps its data beside the
    // program and updates itself; an installed one keeps its data in the
    // user's folder (`dataFolder`) and the package manager updates it.
    void setInstallation(bool portable, const QString& dataFolder);

    WaterEffect& water() { return m_water; }
    QTimer* timer() const { return m_timer; }

public slots:
    void BitBtn1Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setClientHeight(int height);

    WaterEffect::Random m_random;
    QImage m_picture;  // Image1: the unchanged source
    QImage m_rendered; // Image2
    WaterEffect m_water;
    QLabel* m_image1 = nullptr;
    QLabel* m_image2 = nullptr;
    QLabel* m_installation = nullptr;
    QPushButton* m_changes = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QTimer* m_timer = nullptr;
};

// The program's picture, 150 x 110 pixels.
QImage aboutPicture();
