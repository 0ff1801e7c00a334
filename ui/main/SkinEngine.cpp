// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/SkinEngine.h"

#include <QApplication>
#include <QDir>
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

// The file a url() of the style sheet names, as an absolute path, when it is a regular file inside the
// skin's folder of at most SkinEngine::maxImageSize; empty otherwise. Nothing is opened: a pipe would
// wait for a writer, a device may never end.
QString allowedImage(const QString& folder, const QString& url)
{
    if (url.isEmpty() || url.startsWith(QLatin1Char(':')) || url.contains(QLatin1String("://")))
        return {};
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo target(QFileInfo(QDir(folder).absoluteFilePath(url)).canonicalFilePath());
    if (root.isEmpty() || !target.filePath().startsWith(root + QLatin1Char('/')))
        return {};
    if (!target.isFile() || target.size() > SkinEngine::maxImageSize)
        return {};
    return target.filePath();
}

// The style sheet with every url() resolved in the skin's folder; one naming anything else is dropped
// (none: the plain look for that property).
QString resolveUrls(const QString& styleSheet, const QString& folder)
{
    static const QRegularExpression url(
        QStringLiteral(R"re(url\(\s*(?:"([^"]*)"|'([^']*)'|([^)]*?))\s*\))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString resolved;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : url.globalMatch(styleSheet)) {
        resolved += QStringView(styleSheet).sliced(last, match.capturedStart() - last);
        QString named = match.captured(1);
        if (named.isEmpty())
            named = match.captured(2);
        if (named.isEmpty())
            named = match.captured(3);
        const QString image = allowedImage(folder, named);
        if (image.isEmpty())
            resolved += QLatin1String("none");
        else
            resolved += QStringLiteral("url(\"%1\")").arg(image);
        last = match.capturedEnd();
    }
    resolved += QStringView(styleSheet).sliced(last);
    return resolved;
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
        application->setStyleSheet(resolveUrls(skin.styleSheet, QFileInfo(path).absolutePath()));
    return true;
}

QRgb SkinEngine::backgroundColor() const
{
    if (m_loaded)
        return m_background;
    return QApplication::palette().color(QPalette::Window).rgb() & 0xffffff;
}
