#pragma once

// The frame of the two Rhineland-Palatinate delivery dialogs (statistics
// office, finance administration): report year and quarter, record kind,
// committee, the file name the run writes, the button "Ausgabedatei
// erstellen" and the protocol. The name follows year, quarter and record
// kind (and the dialog's own fields).
// With committee codes in use the dialog opens on the committee of the
// entry settings and refuses to open when that is none of the list.

#include "search/ui/tform_stdsuchform.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TdmDBXStatistischeLandesaemter;

namespace qz {
struct Dienste;
}

class TForm_Statistik_RLP : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    TForm_Statistik_RLP(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul,
                        const QStringList &satzarten);

    QLineEdit *edtJahr;
    QComboBox *cbQuartal;
    QComboBox *ComboBox_Satzart;
    QWidget *pnlGAAKennung;
    QComboBox *cbGAAKennung;
    QLineEdit *Edit_DateiName;
    QPushButton *Button2;
    QPlainTextEdit *Memo_Protokoll;

    // Fills the committee list and chooses the preset committee; false
    // (after the message) when the dialog cannot open.
    bool Vorbereiten();
    void FormShow() override;
    // Shows the file name again.
    void ComboBox_SatzartChange();
    // The run ("Ausgabedatei erstellen").
    void Button2Click();

protected:
    virtual QString Ermittle_Dateiname() const = 0;
    // Runs the export of the chosen record kind with the committee ID; the
    // protocol holds the lines before the run and afterwards those it left
    // (also when it ended with an error).
    virtual void Ausgabe_Erstellen(int kennung, QStringList &protokoll) = 0;
    // Runs an export object (with its public protocol) on the protocol.
    template <class Lauf, class Eingaben>
    static void Ausfuehren(Lauf &lauf, const Eingaben &e, QStringList &protokoll)
    {
        lauf.Protokoll = protokoll;
        struct Zurueck {
            QStringList &ziel;
            const QStringList &quelle;
            ~Zurueck() { ziel = quelle; }
        } zurueck {protokoll, lauf.Protokoll};
        lauf.Ausfuehren(e);
    }
    // The information when no record kind is chosen.
    QString m_keineSatzart = QStringLiteral("Sie haben keine Satzart ausgewählt!");
    // The place of a dialog's own fields (below the record kind).
    QVBoxLayout *m_eigene;
    qz::Dienste &m_dienste;
    TdmDBXStatistischeLandesaemter &m_modul;
    bool m_kennungenAktiv = false;

private:
    bool m_vorbereitet = false;
    bool m_vorbereitetOk = true;
};
