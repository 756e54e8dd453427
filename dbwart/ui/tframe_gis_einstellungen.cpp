/*
 * Edits the GIS settings of one group in a two-column grid and can take over settings from an XML
 * file. Oeffnen reads the rows and keeps them in m_zeilen; Schliessen compares the grid with them
 * and writes the differences. There is no save button, so edits reach the database only through
 * Schliessen, which Oeffnen and the file import also call. The database passed to Oeffnen must
 * stay alive until then.
 */
#include "dbwart/ui/tframe_gis_einstellungen.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "dbwart/fehlertext.h"
#include "platform/firebird/database.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qz::dbwart {

// The frame puts itself into a new layout on seite, so that page must come without a layout of its
// own.
TFrame_GIS_Einstellungen::TFrame_GIS_Einstellungen(QWidget *seite)
    : QWidget(seite)
    , Grid(new QTableWidget(0, 2, this))
    , cxBtnGisEinstellungen(new QPushButton(QStringLiteral("Einstellungen laden"), this))
{
    setObjectName(QStringLiteral("Frame_GIS_Einstellungen"));
    Grid->setObjectName(QStringLiteral("cxGridGisEinstellungen"));
    cxBtnGisEinstellungen->setObjectName(QStringLiteral("cxBtnGisEinstellungen"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Einstellung"), QStringLiteral("Wert")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Grid);
    l->addWidget(cxBtnGisEinstellungen, 0, Qt::AlignLeft);
    (new QVBoxLayout(seite))->addWidget(this);
    connect(cxBtnGisEinstellungen, &QPushButton::clicked, this, [this] {
        // Exceptions must not leave a slot and run through Qt's event loop, so they end here as a
        // message.
        try {
            cxBtnGisEinstellungenClick();
        } catch (const std::exception &e) {
            MessageDlg(Fehlertext(e), MessageType::Error, DialogButton::Ok);
        }
    });
}

void TFrame_GIS_Einstellungen::Oeffnen(fb::Database &db, const QString &gruppe)
{
    // Writes pending edits of the group shown so far, before its rows and m_db are replaced.
    Schliessen();
    m_db = &db;
    m_gruppe = gruppe;
    m_zeilen = Lese_GIS_Einstellungen(db, gruppe);
    Grid->setRowCount(static_cast<int>(m_zeilen.size()));
    for (int i = 0; i < Grid->rowCount(); ++i) {
        auto *kuerzel = new QTableWidgetItem(m_zeilen[static_cast<size_t>(i)].kuerzel);
        // Only the value can be edited; grid row i stands for m_zeilen[i], on which Schliessen
        // relies.
        kuerzel->setFlags(kuerzel->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(i, 0, kuerzel);
        Grid->setItem(i, 1, new QTableWidgetItem(m_zeilen[static_cast<size_t>(i)].wert));
    }
    // the names are read whole (GIS_AnwendungsName, GIS_TIMEOUT_DateiName ...)
    Grid->resizeColumnToContents(0);
}

void TFrame_GIS_Einstellungen::Schliessen()
{
    // m_db also serves as the mark for "open", so a second call does nothing.
    if (!m_db)
        return;
    std::vector<GIS_Einstellung> geaendert;
    for (int i = 0; i < Grid->rowCount() && i < static_cast<int>(m_zeilen.size()); ++i) {
        GIS_Einstellung z = m_zeilen[static_cast<size_t>(i)];
        // Compared with the value as read: "30" changed to "60" is collected, "30" retyped as "30"
        // is not.
        if (const QTableWidgetItem *wert = Grid->item(i, 1); wert && wert->text() != z.wert) {
            z.wert = wert->text();
            geaendert.push_back(z);
        }
    }
    // The state is reset before writing, so the frame is already closed if the write throws. On a
    // closed connection nothing is written.
    fb::Database *db = m_db;
    m_db = nullptr;
    m_zeilen.clear();
    Grid->setRowCount(0);
    if (!geaendert.empty() && db->isConnected())
        Schreibe_GIS_Einstellungen(*db, geaendert);
}

void TFrame_GIS_Einstellungen::Lade_GIS_Einstellungen(const QString &datei)
{
    if (!m_db)
        return;
    // Schliessen sets m_db to null, so the database is held here for the import and for reopening.
    fb::Database &db = *m_db;
    const QString gruppe = m_gruppe;
    Schliessen(); // edits in the grid are kept before the rows are read anew
    // Three outcomes: a list of pairs, no value for a file that could not be loaded, or an
    // exception whose text is shown instead of the general message.
    std::optional<QList<QPair<QString, QString>>> paare;
    QString abgewiesen; // the file lies beyond the limits of outside files
    try {
        paare = Lies_GIS_Datei(datei);
    } catch (const Exception &e) {
        abgewiesen = e.message();
    }
    if (paare) {
        for (const auto &[kuerzel, wert] : *paare) {
            // Caught per setting, so one failure is reported and the rest go on: if the second of
            // five fails, the other three are still tried.
            try {
                Uebertrage_GISEinstellung(db, kuerzel, wert, gruppe);
            } catch (const std::exception &e) {
                MessageDlg(QStringLiteral("Fehler beim Übertragen der Einstellung: ") + kuerzel
                               + QStringLiteral(" Exception: ") + Fehlertext(e),
                           MessageType::Warning, DialogButton::Ok);
            }
        }
    } else {
        MessageDlg(abgewiesen.isEmpty() ? QStringLiteral("GIS Einstellungen \" ") + datei
                                              + QStringLiteral(" \" konnten nicht geladen werden.")
                                        : abgewiesen,
                   MessageType::Warning, DialogButton::Ok);
    }
    // Reached after a failed load too, so the grid does not stay empty.
    Oeffnen(db, gruppe);
}

void TFrame_GIS_Einstellungen::cxBtnGisEinstellungenClick()
{
    const QString datei =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("GIS Einstellungen (*.xml)"));
    // Cancelling the file dialog gives an empty name, and the grid stays as it is.
    if (!datei.isEmpty())
        Lade_GIS_Einstellungen(datei);
}

} // namespace qz::dbwart
