/*
 * Paints one background colour over the main window, its frame, its hyperlink labels and its
 * tagged labels. Links and the frame are found by object name, labels by a number in a dynamic
 * property, and both ways end in one helper that picks the right means for the kind of widget.
 * Missing controls are skipped, but a tag on something other than a label is a fatal error.
 */
#include "ColourPass.h"

#include "FormBuilder.h"
#include "HyperlinkLabel.h"
#include "MainWindow.h"
#include "Toolkit.h"

#include <QLabel>

namespace {

// Kept as UTF-8 bytes and turned into QString with fromUtf8 at each lookup.
constexpr const char* Links[] = {"超级链接框7", "超级链接框6", "超级链接框5", "超级链接框4", "超级链接框3",
                                 "超级链接框2", "超级链接框1", "超级链接框8", "超级链接框9"};
constexpr const char* LaterLinks[] = {"超级链接框10", "超级链接框11", "超级链接框12"};
constexpr int LabelTags = 55;

// Accepts null, so callers can pass the result of a lookup unchecked.
void setBackground(QWidget* widget, QRgb colour)
{
    if (!widget) {
        return;
    }
    if (auto* link = qobject_cast<HyperlinkLabel*>(widget)) {
        link->setBackgroundColour(QColor::fromRgb(colour));
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    widget->setPalette(palette);
    // A label normally lets its parent show through; the palette colour appears only once the
    // widget fills its own background.
    widget->setAutoFillBackground(true);
}

// Each call walks the window's direct children; nested controls are not found.
QObject* controlWithTag(const MainWindow& window, int tag)
{
    const QString wanted = QString::number(tag);
    const auto children = window.children();
    for (QObject* child : children) {
        if (child->property(TagProperty).toString() == wanted) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

void applyColourPass(MainWindow& window, QRgb colour)
{
    window.setBackgroundColour(QColor::fromRgb(colour));
    for (const char* name : Links) {
        setBackground(window.control<QWidget>(QString::fromUtf8(name)), colour);
    }
    setBackground(window.control<QWidget>(QStringLiteral("分组框1")), colour);
    for (const char* name : LaterLinks) {
        setBackground(window.control<QWidget>(QString::fromUtf8(name)), colour);
    }
    for (int tag = 1; tag <= LabelTags; ++tag) {
        QObject* control = controlWithTag(window, tag);
        if (!control) {
            continue;
        }
        // The cast fails for a tagged control that is no QLabel, which is told apart from a tag
        // nobody carries.
        auto* label = qobject_cast<QLabel*>(control);
        if (!label) {
            Toolkit::fatalError(Toolkit::FatalError::TypeMismatch);
        }
        setBackground(label, colour);
    }
}
