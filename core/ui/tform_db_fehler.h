#pragma once

#include <QDialog>

class QPlainTextEdit;

// The connection error window: the message, the statement ("DB-Anweisung")
// and the database's message ("DB-Fehlermeldung"), each read-only.
class TForm_DB_Fehler : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_DB_Fehler(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    QPlainTextEdit *Memo3;
};
