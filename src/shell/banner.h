#pragma once

class QBoxLayout;
class QWidget;

inline constexpr auto kProductName = "ТАВО-Оценка";
inline constexpr auto kProductPurpose = "Осмотр, калькуляция ремонта и оценка ущерба";

/// Puts the program's icon and name across the top of the dialog and gives the column below them.
QBoxLayout& layOutUnderBanner(QWidget& dialog);
