#pragma once

#include <QString>

/// A noun after 1, after 2 to 4, and after 5 and more: "рубль", "рубля", "рублей".
struct NounForms {
    QString one;
    QString few;
    QString many;

    const QString& after(quint64 count) const;
};

/// A group of three digits (0 to 999) with its scale word; group 0 is the units, 1 the thousands, up to 4.
QString TriadToWords(int triad, int group);

/// "Одна тысяча двести тридцать четыре"; empty for 0 and from a thousand trillion on.
QString NumberToWords(qint64 value);

/// "Сто один рубль 05 копеек", "Ноль рублей 00 копеек": the amount as `FormatNumber` shows it with that many
/// decimals.
/// The coins are left out when there are no decimals or the coin has no name.
QString MoneyToWords(double amount, int decimals, const NounForms& unit, const NounForms& coin);
