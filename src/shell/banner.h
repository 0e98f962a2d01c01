#pragma once

#include <QFrame>

inline constexpr auto kProductName = "ТАВО-Оценка";
inline constexpr auto kProductPurpose = "Осмотр, калькуляция ремонта и оценка ущерба";

/// The program's icon and name across the top of a dialog.
class Banner : public QFrame {
public:
    Banner();
};
