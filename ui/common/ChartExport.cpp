// SPDX-FileCopyrightText: 2027 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/common/ChartExport.h"

#include "plate/UserFile.h"
#include "ui/common/FileErrorText.h"
#include "ui/common/Toolkit.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

namespace ChartExport {

QImage image(QSize size, const Render& render)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter);
    return image;
}

QByteArray png(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QByteArray svg(QSize size, const QString& title, const QString& description, const Render& render)
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A viewer then shows it at the size of the PNG: the screen's usual 96 pixels to the inch.
    generator.setResolution(96);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    generator.setDescription(description);
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    render(painter);
    painter.end();
    return buffer.data();
}

void copy(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

QString save(Format format, const QString& baseName, const QByteArray& bytes)
{
    const bool svg = format == Format::Svg;
    const QString path =
        svg ? Toolkit::chooseSaveFile(QStringLiteral("图表导出为 SVG"), baseName + QStringLiteral(".svg"),
                                      QStringLiteral("SVG 图片 (*.svg)"))
            : Toolkit::chooseSaveFile(QStringLiteral("图表导出为 PNG"), baseName + QStringLiteral(".png"),
                                      QStringLiteral("PNG 图片 (*.png)"));
    if (path.isEmpty())
        return {};
    PlateFileError error{PlateFileError::Kind::CannotWrite, 0, 0, {}, QStringLiteral("无法绘制图表")};
    if (!bytes.isEmpty() && UserFile::replace(path, bytes, &error))
        return path;
    Toolkit::messageBox(QStringLiteral("无法导出 %1。").arg(path) + QLatin1Char('\n') +
                        FileErrorText::reason(error, QStringLiteral("图表")));
    return {};
}

} // namespace ChartExport
