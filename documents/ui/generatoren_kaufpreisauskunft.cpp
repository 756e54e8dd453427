#include "documents/ui/generatoren_kaufpreisauskunft.h"

#include "core/tdm_datenbanken.h"
#include "documents/einzelvertragsdaten.h"
#include "documents/kaufpreisauskunft_land.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "lookup/tdm_text.h"
#include "platform/data/datasource.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace qz::documents {

namespace {

// The open criteria form of a search kind (by its class name); null when
// it does not exist.
QWidget *kriterienformular(const char *klasse)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits(klasse))
            return w;
    return nullptr;
}

void ubbl(TForm_Texterzeugung_RTF &f)
{
    TDM_Datenbanken *dm = DM_Datenbanken;
    data::DataSet *treffer = dm && dm->DS_Ausgabe ? dm->DS_Ausgabe->dataSet() : nullptr;
    if (!treffer)
        return;
    TTexterzeugung &t = f.Texterzeugung;
    QWidget *formular = kriterienformular("TForm_Suchen_UnbebautesBaureifesLand");
    TDM_Text text(dm);
    Kaufpreisauskunft_Land::Quellen q;
    q.Treffer = treffer;
    q.Text = &text;
    q.Bez = Einzelvertragsdaten::Bez_aus_Datenbank(*dm);
    if (formular)
        q.Kriterium = [formular](const QString &feld) {
            const QLineEdit *e = formular->findChild<QLineEdit *>(feld);
            return e ? e->text() : QString();
        };
    q.Benutzer = dm->Benutzer_Name;
    q.Fortschritt = [&f](int position, int anzahl) {
        f.ProgressBar->setMaximum(qMax(anzahl, 1));
        f.ProgressBar->setValue(position);
        f.ProgressBar->setVisible(anzahl > 0);
        QCoreApplication::processEvents();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Zeiger {
        ~Zeiger() { QApplication::restoreOverrideCursor(); }
    } zeiger;
    Kaufpreisauskunft_Land::Erzeuge_RTF_Dokument_UBBL(t, q, t.Freie_Selektion_Einzeldokumente,
                                                      QDir::fromNativeSeparators(f.Ed_DateiPfadName->text()));
}

} // namespace

void Registriere_Kaufpreisauskunft()
{
    TForm_Texterzeugung_RTF::Generatoren()[QStringLiteral("Erzeuge_RTF_Dokument_UBBL")] = &ubbl;
}

} // namespace qz::documents
