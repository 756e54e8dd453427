#include "documents/ui/generatoren_freie_selektion.h"

#include "core/auswahllisten.h"
#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "documents/freie_selektion.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "lookup/tdm_text.h"
#include "nhk/tdm_nhk_text.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace qz::documents {

namespace {

QString bez(data::DataSet *liste, int id)
{
    QString text;
    if (liste)
        Get_Bez_aus_Query(*liste, id, text);
    return text;
}

// The year of construction of a building's NHK record; the module is closed again.
QString fiktives_baujahr(int gebaeude, bool nhk2010)
{
    QString jahr;
    if (nhk2010 && DM_NHK2010_Text) {
        if (DM_NHK2010_Text->Open_NHK2010(gebaeude) && !DM_NHK2010_Text->IBQuery_NHK_2010().eof())
            jahr = DM_NHK2010_Text->IBQuery_NHK_2010().fieldByName(QStringLiteral("BAUJAHR")).displayText();
        DM_NHK2010_Text->Close_NHK2010();
    } else if (!nhk2010 && DM_NHK2000_Text) {
        if (DM_NHK2000_Text->Open_NHK2000(gebaeude) && !DM_NHK2000_Text->IBQuery_NHK_2000().eof())
            jahr = DM_NHK2000_Text->IBQuery_NHK_2000().fieldByName(QStringLiteral("BAUJAHR")).displayText();
        DM_NHK2000_Text->Close_NHK2000();
    }
    return jahr;
}

QString dialogpfad(const TForm_Texterzeugung_RTF &f)
{
    return QDir::fromNativeSeparators(f.Ed_DateiPfadName->text());
}

void liste(TForm_Texterzeugung_RTF &f)
{
    TDM_Datenbanken *dm = DM_Datenbanken;
    data::DataSet *treffer = dm && dm->DS_Ausgabe ? dm->DS_Ausgabe->dataSet() : nullptr;
    if (!treffer)
        return;
    TDM_Text text(dm);
    Freie_Selektion::Quellen q;
    q.Treffer = treffer;
    q.Text = &text;
    if (Auswahllisten *listen = dm->Auswahllisten()) {
        listen->Open_Vertrag_Listen();
        q.Teilmarkt_Text = [listen](int id) { return bez(listen->Teilmarkt_Liste(), id); };
        q.Objektart_Text = [listen](int id) { return bez(listen->Objektart_Liste(), id); };
    }
    q.Fiktives_Baujahr = &fiktives_baujahr;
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
    Freie_Selektion::Erzeuge_Liste(f.Texterzeugung, q, dialogpfad(f));
}

} // namespace

void Registriere_Freie_Selektion()
{
    auto &g = TForm_Texterzeugung_RTF::Generatoren();
    g[QStringLiteral("Erzeuge_RTF_Dokument_Freie_Selektion")] = &liste;
    g[QStringLiteral("Fragebogen_Datensichtung")] = [](TForm_Texterzeugung_RTF &f) {
        Freie_Selektion::Fragebogen_Datensichtung(f.Texterzeugung, dialogpfad(f));
    };
}

} // namespace qz::documents
