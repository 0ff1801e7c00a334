// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

/// What the charts share on their way out: the image, the PNG and SVG files, the clipboard and the file
/// the user picks for them.
namespace ChartExport {

/// Draws a chart at (0, 0).
using Render = std::function<void(QPainter& painter)>;

enum class Format
{
    Png,
    Svg,
};

/// The drawing as an image of size, on white.
QImage image(QSize size, const Render& render);
/// The image as the bytes of a PNG file.
QByteArray png(const QImage& image);
/// The drawing as the bytes of an SVG file of size, its texts kept as text; empty when it cannot be
/// drawn.
QByteArray svg(QSize size, const QString& title, const QString& description, const Render& render);
/// Puts the image on the clipboard.
void copy(const QImage& image);
/// Asks where to save a chart of this format, proposing baseName with the format's suffix, and writes
/// the bytes there as every export is written; a failure is said in a message naming the file. The path
/// written, empty when the user cancelled or it failed.
QString save(Format format, const QString& baseName, const QByteArray& bytes);

} // namespace ChartExport
