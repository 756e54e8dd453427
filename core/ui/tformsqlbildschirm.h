#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QWidget;

// Shows an SQL text (or an old and a new one side by side) from which it
// can be copied. The caller creates the window, sets Einzelansicht, puts
// the text into MemoAlt (and the second one into MemoNeu), shows it
// modally and frees it.
class TFormSQLBildschirm : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSQLBildschirm(QWidget *parent = nullptr);

    // Single view: the right text is hidden and the left one takes the
    // whole width.
    bool Einzelansicht = false;

    QPlainTextEdit *MemoAlt;
    QPlainTextEdit *MemoNeu;
    QPushButton *Button_CopyAlt;
    QPushButton *Button_CopyNeu;
    QPushButton *Button_Schliessen;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Anordnen();

    QWidget *m_flaeche;
};
