#pragma once
// The colours the grids draw with, written out as the operator sees them.
#include <QColor>

inline const QColor kWhite(Qt::white);
inline const QColor kCreamRow(255, 251, 240);
inline const QColor kBlack(Qt::black);
inline const QColor kRed(255, 0, 0);
inline const QColor kNavy(0, 0, 128);
inline const QColor kGreen(0, 128, 0);
inline const QColor kSilver(192, 192, 192);
