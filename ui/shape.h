#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle without an outline. Like the classic GDI rectangle it
// covers its area less its last column and last row.
class Shape : public QWidget {
    Q_OBJECT

public:
    explicit Shape(QColor fill, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
};
