// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

struct Skin
{
    QColor background;
    QString styleSheet;
};

bool parseSkin(const QByteArray& bytes, Skin* skin)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.compare(QLatin1String("[stylesheet]"), Qt::CaseInsensitive) == 0) {
            skin->styleSheet = lines.mid(i + 1).join(QLatin1Char('\n'));
            break;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return false;
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("background")) {
            static const QRegularExpression hexColor(QStringLiteral("^#[0-9a-fA-F]{6}$"));
            if (!hexColor.match(value).hasMatch())
                return false;
            skin->background = QColor::fromString(value);
        }
    }
    return skin->background.isValid();
}

} // namespace

bool SkinEngine::load(const QString& path)
{
    // Opening a pipe would wait for a writer; a device may never end: only regular files are skins.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return false;
    const QByteArray bytes = file.read(maxFileSize + 1);
    Skin skin;
    if (bytes.size() > maxFileSize || !parseSkin(bytes, &skin))
        return false;
    m_loaded = true;
    m_background = skin.background.rgb() & 0xffffff;
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        application->setStyleSheet(skin.styleSheet);
    return true;
}

QRgb SkinEngine::backgroundColor() const
{
    if (m_loaded)
        return m_background;
    return QApplication::palette().color(QPalette::Window).rgb() & 0xffffff;
}
