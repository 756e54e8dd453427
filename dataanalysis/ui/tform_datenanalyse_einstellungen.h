#pragma once

#include "dataanalysis/tdm_excel.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

#include <memory>

class QPlainTextEdit;
class QTableWidget;

// "Datenanalyse Einstellungen": the export profiles of the data analysis
// with their groups and the fields a profile writes per group. Everything
// done between opening and closing is one transaction: OK commits it, any
// other close rolls it back. Standard profiles (negative ID) can be the
// source of a copy but are not changed.
class TForm_Datenanalyse_Einstellungen : public TForm_StdDlg
{
    Q_OBJECT
public:
    // Datenbank: the main database whose profiles are edited.
    explicit TForm_Datenanalyse_Einstellungen(QWidget *owner = nullptr, qz::fb::Database *Datenbank = nullptr);
    ~TForm_Datenanalyse_Einstellungen() override;

    QTableWidget *DBGrid_Profile;
    QPlainTextEdit *DBMemo_Bemerkung;
    TQZBitBtn *BitBtn_Create_Profile;
    TQZBitBtn *BitBtn1;
    TQZBitBtn *BitBtn_Delete_Profile;
    QTableWidget *DBGrid_Gruppen;
    QTableWidget *DBGrid_Felder;
    TQZBitBtn *BitBtn_Add_Cols;
    TQZBitBtn *BitBtn_Delete_Col;
    TQZBitBtn *Button2;
    TQZBitBtn *Button1;

    void FormShow() override;
    void done(int r) override;

    void BitBtn_Create_ProfileClick();
    void BitBtn1Click();
    void BitBtn_Delete_ProfileClick();
    void BitBtn_Delete_ColClick();
    void Button1Click();
    void BitBtn_Add_ColsClick();
    void Button2Click();

    qz::dataanalysis::TDM_Excel &Daten() { return *m_dm; }
    int Aktuelles_Profil() const;
    QString Aktuelle_Gruppe() const;

private:
    void Profile_Laden(int Auswahl_ID);
    void Felder_Laden();
    void Profil_Gewechselt();
    bool Katalog_Leer(const QList<qz::dataanalysis::Excel_Feld> &Katalog);

    std::unique_ptr<qz::dataanalysis::TDM_Excel> m_dm;
    QList<qz::dataanalysis::Excel_Profil> m_profile;
    QList<qz::dataanalysis::Excel_Gruppe> m_gruppen;
    QList<qz::dataanalysis::Excel_Feld> m_felder;
    bool m_laedt = false;
};
