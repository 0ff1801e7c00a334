#pragma once

#include <QLabel>
#include <QUrl>

/// A label that opens its address in the desktop's web browser when clicked.
class HyperlinkLabel : public QLabel
{
    Q_OBJECT

public:
    HyperlinkLabel(const QString& caption, const QUrl& address, QWidget* parent);

    QUrl address() const { return m_address; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl m_address;
};
