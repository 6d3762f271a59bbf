#pragma once
#include <QSpinBox>

// A time-out box: at most three characters, arrows step by 1. Text that is
// not an in-range integer is accepted while typing and turned into its value
// (200 when not a number, else clamped to 200..999) when the box is left.
class TimeOutSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit TimeOutSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};
