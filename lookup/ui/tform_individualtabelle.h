#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

class QLineEdit;
class QListWidget;

// "Individualtabelle": the name of a new individual table. OK only while
// the trimmed name is not empty; a table whose first file exists already,
// or a name that would reach outside the folder, is refused.
class TForm_Individualtabelle_Neu : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Individualtabelle_Neu(const QString &ordner, QWidget *owner = nullptr);

    QLineEdit *Edit_Name;
    // After OK: the table name ("/" replaced by "-").
    QString Tabellenname;

    void accept() override;

private:
    QString m_ordner;
};

// "Individualtabelle": choosing an individual table to delete. The table's
// own files (its sources and its marker file) are deleted.
class TForm_Individualtabelle_Loeschen : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Individualtabelle_Loeschen(const QString &ordner, QWidget *owner = nullptr);

    QListWidget *ListBox_Tabellen;
    // Fills the list; when there is no table, says so and closes with
    // Cancel a moment later. Runs when the dialog is shown.
    void Liste_Fuellen();
    void accept() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_ordner;
    bool m_gefuellt = false;
};
