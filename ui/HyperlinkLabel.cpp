#include "HyperlinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>

HyperlinkLabel::HyperlinkLabel(const QString& caption, const QUrl& address, QWidget* parent)
    : QLabel(caption, parent), m_address(address)
{
    setToolTip(address.toDisplayString());
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        QDesktopServices::openUrl(m_address);
    }
    QLabel::mouseReleaseEvent(event);
}
