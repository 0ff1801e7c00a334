#pragma once

#include <QTreeView>

class TextRowsModel;

/// A report list of rows in two columns under a header: the ranking. Like the list box it holds its
/// texts in one list per column, so filling it costs the rows painted.
class ReportList : public QTreeView
{
    Q_OBJECT

public:
    explicit ReportList(QWidget* parent = nullptr);

    /// Replaces the rows, two columns of one length; nothing is selected afterwards.
    void setRows(QStringList first, QStringList second);
    void clear();

    int rowCount() const;
    QString text(int row, int column) const;
    QString headerText(int column) const;
    void setHeaderText(int column, const QString& text);

    /// The first selected row, or -1.
    int selectedRow() const;
    void setCurrentRow(int row);

    void scrollToRow(int row);
    /// Where the row is drawn in the viewport.
    QRect rowRect(int row) const;

private:
    TextRowsModel* m_rows;
};
