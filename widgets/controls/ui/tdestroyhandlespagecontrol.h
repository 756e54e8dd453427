#pragma once

#include <QTabWidget>

#include <functional>

// A page control that gives back the native window of the page the user
// leaves (with those of its controls); the page creates it again when it
// is shown. Pages without a native window of their own are left alone.
class TDestroyHandlesPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TDestroyHandlesPageControl(QWidget *parent = nullptr);

    bool DestroyHandles = true;

    // The window's own permission to leave the page (none: allowed).
    std::function<bool(TDestroyHandlesPageControl *)> OnChanging;

protected:
    // Asked before the user changes the page; the answer is the class
    // library's permission, unchanged.
    virtual bool CanChange();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
