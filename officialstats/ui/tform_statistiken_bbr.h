#pragma once

// "Statistiken: BBR": the criteria of the report to the BBR, written as a
// Word document through the document dialog or as a text file of its own.

#include "officialstats/reports/bericht_bbr.h"
#include "officialstats/ui/tform_statistikkriterien.h"

#include <functional>

class QRadioButton;

class TForm_Statistiken_BBR : public TForm_Statistikkriterien
{
    Q_OBJECT
public:
    explicit TForm_Statistiken_BBR(qz::Dienste &dienste, QWidget *owner = nullptr);

    QLineEdit *Ed_Berichtsjahr;
    QLineEdit *Ed_Berichtsraum;
    QLineEdit *Ed_Ansprechpartner;
    QLineEdit *Ed_Telefon;
    // "Ausgabeformat": "Microsoft &Word" (default) or "&Textdatei"
    QRadioButton *rbWord;
    QRadioButton *rbTextdatei;

    qz::documents::Bericht_BBR::Kriterien Kriterien() const;

    // The year, the other fields emptied, the focus on the year.
    void FormShow() override;
    // The text file: the save dialog in the statistics folder, then the file.
    bool Bericht_Starten() override;

    // The save dialog (title "Zieldatei für Statistik BBR"): the chosen file,
    // empty when cancelled; tests replace it.
    static std::function<QString(QWidget *besitzer, const QString &vorschlag)> &Speicherdialog();

protected:
    bool Eingaben_Pruefen() override;
};
