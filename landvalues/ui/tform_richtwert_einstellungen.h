#pragma once

// "Bodenrichtwerte Import Einstellungen" and "Immobilienrichtwerte Import
// Einstellungen": the source of an import as a connection text with user
// and password and the statement whose result columns carry the names
// beginning with "f_". The password is kept in the desktop keyring, never
// in the settings file.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TModulspezifische_Einstellungen;

class TForm_Richtwert_Einstellungen : public TForm_StdDlg
{
    Q_OBJECT
public:
    enum class Art { Bodenrichtwerte, Immobilienrichtwerte };
    explicit TForm_Richtwert_Einstellungen(Art Was, QWidget *owner = nullptr);

    QLineEdit *Edit_ConnectionString;
    QLineEdit *Edit_Benutzer;
    QLineEdit *Edit_Passwort;
    QPlainTextEdit *Memo_SQL;
    QPlainTextEdit *Memo_SQLDef; // reference values only; kept, not shown

    // The stored source of an import: the connection text with user and
    // password put in, and the statement.
    static QString Verbindung(Art Was, const TModulspezifische_Einstellungen &Einstellungen);
    static QString Anweisung(Art Was, const TModulspezifische_Einstellungen &Einstellungen);
    // The password's place in the keyring.
    static QString Passwortname(Art Was, const TModulspezifische_Einstellungen &Einstellungen);

    void ODBC_Beispiel();
    // Excel workbook: false for the older file format (.xls).
    void Arbeitsmappe_Beispiel(bool Xlsx);
    void Access_Beispiel();
    // "Verbindung testen": true when the statement ran.
    bool Verbindung_Testen();
    // How the Excel version is chosen (0 none, 1 older, 2 newer); tests
    // fill it instead of the dialog.
    std::function<int()> Version_Waehlen;

    void FormShow() override;
    void done(int r) override;

private:
    void Sql_Speichern(QPlainTextEdit *Memo);
    void Sql_Laden(QPlainTextEdit *Memo);
    Art m_art;
};
