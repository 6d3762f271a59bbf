#pragma once
#include <QLabel>

// A value field of "VEK info" that opens its editor: a left click, or Enter,
// Return or Space while it has the keyboard focus (Tab reaches it). A screen
// reader meets it as a button named "<field>: <value>" whose press action
// opens the editor.
class MainWindowClickLabel : public QLabel {
    Q_OBJECT
public:
    MainWindowClickLabel(const QString& fieldName, const QString& text, QWidget* parent);

    QString fieldName() const { return m_fieldName; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fieldName;
};
