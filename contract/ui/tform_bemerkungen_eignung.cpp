/*
 * Composes a remark of fixed form from one circumstance and free text lines and writes it into a
 * field of another dialog's row. Setze_Zielfeld() has to be called before the dialog is run;
 * FormShow() then empties the inputs and loads the choices, and done() writes on OK. The row is
 * only edited here and not posted, so that step remains with the owner of the row.
 */
#include "contract/ui/tform_bemerkungen_eignung.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "lookup/ui/tform_textbaustein_auswahl.h"
#include "platform/data/dataset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// These texts serve both as labels and as lines of the stored remark, so a new wording also
// changes what is written from then on.
const char *const kZeile1 = "Dieser Grundstückswechselfall ist aus folgenden Gründen nicht zur";
const char *const kZeile2 = "Auswertung/Bewertung geeignet:";
const char *const kBesonderheiten = "Unter Besonderheiten wurden erfasst:";
const char *const kSonstige = "Sonstige Gründe für Nichteignung:";

} // namespace

TForm_Bemerkungen_Eignung::TForm_Bemerkungen_Eignung(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(Dienste)
{
    setObjectName(QStringLiteral("Form_Bemerkungen_Eignung"));
    setWindowTitle(QStringLiteral("Bemerkungen zur Eignung"));
    auto *flaeche = new QWidget(this);
    auto *raster = new QGridLayout(flaeche);
    Label1 = new QLabel(QString::fromUtf8(kZeile1), flaeche);
    Label2 = new QLabel(QString::fromUtf8(kZeile2), flaeche);
    Label3 = new QLabel(QString::fromUtf8(kBesonderheiten), flaeche);
    ComboBox1 = new QComboBox(flaeche);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    Label4 = new QLabel(QString::fromUtf8(kSonstige), flaeche);
    Memo1 = new QPlainTextEdit(flaeche);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    SpeedButton_Textbausteine = new QToolButton(flaeche);
    SpeedButton_Textbausteine->setObjectName(QStringLiteral("SpeedButton_Textbausteine"));
    SpeedButton_Textbausteine->setText(QStringLiteral("&T "));
    SpeedButton_Textbausteine->setToolTip(QStringLiteral(" Auswahl von\n Textbausteinen "));
    connect(SpeedButton_Textbausteine, &QToolButton::clicked, this, &TForm_Bemerkungen_Eignung::Textbausteine_Waehlen);
    raster->addWidget(Label1, 0, 0, 1, 2);
    raster->addWidget(Label2, 1, 0, 1, 2);
    raster->addWidget(Label3, 2, 0, 1, 2);
    raster->addWidget(ComboBox1, 3, 0, 1, 2);
    raster->addWidget(Label4, 4, 0);
    raster->addWidget(SpeedButton_Textbausteine, 4, 1);
    raster->addWidget(Memo1, 5, 0, 1, 2);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(587, 380);
}

void TForm_Bemerkungen_Eignung::Setze_Zielfeld(qz::data::Field *Feld)
{
    // Dataset and field name are kept rather than the field pointer: the QPointer becomes null if
    // the dataset is destroyed, and done() then writes nothing. A null Feld clears the target in
    // the same way.
    m_zieldatensatz = Feld ? Feld->dataSet() : nullptr;
    m_zielfeld = Feld ? Feld->fieldName() : QString();
}

// Four lines come first, with the two heading parts joined into one, and the reasons follow: two
// reasons give six lines. An empty choice still takes up the third line.
QStringList TForm_Bemerkungen_Eignung::Bemerkung(const QString &Auswahl, const QStringList &Gruende)
{
    return QStringList {QString::fromUtf8(kZeile1) + QLatin1Char(' ') + QString::fromUtf8(kZeile2),
                        QString::fromUtf8(kBesonderheiten), Auswahl, QString::fromUtf8(kSonstige)}
           + Gruende;
}

void TForm_Bemerkungen_Eignung::FormShow()
{
    TForm_StdDlg::FormShow();
    Memo1->clear();
    Fehler_Anzeigen([&] {
        QStringList eintraege;
        Fill_Liste_aus_Tabelle_Sort(m_dienste.Datenbank.Hauptdatenbank(), QStringLiteral("N_VERHAELTNISSE"), eintraege,
                                    true);
        ComboBox1->clear();
        ComboBox1->addItems(eintraege);
        // Adding entries to an empty combo box selects the first one, which would then enter the
        // remark without having been chosen.
        ComboBox1->setCurrentIndex(-1);
    });
}

void TForm_Bemerkungen_Eignung::Textbausteine_Waehlen()
{
    TForm_Textbaustein_Auswahl picker(m_dienste.Datenbank, this);
    picker.edFeldName->setText(windowTitle());
    picker.Thema = 1001;
    // The picker works on the memo here, since the target field is not written before OK.
    picker.Zielmemo = Memo1;
    picker.exec();
}

void TForm_Bemerkungen_Eignung::done(int r)
{
    if (r == static_cast<int>(qz::ModalResult::Ok) && m_zieldatensatz) {
        const QString text = Memo1->toPlainText();
        // split() on an empty string returns one empty entry, which would add a blank line to the
        // remark; hence the separate case.
        const QStringList gruende = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        bool geschrieben = false;
        Fehler_Anzeigen([&] {
            Edit_DataSet(*m_zieldatensatz);
            m_zieldatensatz->fieldByName(m_zielfeld)
                .setAsString(Bemerkung(ComboBox1->currentText(), gruende).join(QLatin1Char('\n')));
            geschrieben = true;
        });
        // The flag is still false if the lambda was left by an exception; the dialog then stays
        // open with its input.
        if (!geschrieben)
            return;
    }
    TForm_StdDlg::done(r);
}
