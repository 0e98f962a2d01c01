#pragma once

// Drawing an SVG, shared by the program and the build step that draws its icons ahead.

#include <QImage>

/// The drawing at that size in device pixels, centred and keeping its proportions, on transparency.
QImage renderDrawing(const QString& path, QSize size);

/// The folder, under the resources, of the icons drawn ahead: "<folder>/<width>/<name>" holds the pixels of
/// the square icon <name> in QImage::Format_ARGB32_Premultiplied, row after row.
inline constexpr auto kBakedIcons = ":/baked-icons";
