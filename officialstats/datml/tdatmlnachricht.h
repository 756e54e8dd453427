#pragma once

// A DatML-RAW-D message of the official statistics: the XML declaration
// (UTF-8, standalone), the style-sheet instruction, the root DatML-RAW-D in
// the DatML-RAW namespace with the header blocks (options, protocol,
// sender, recipient), the message with its survey, period, recipient and
// reporting unit, and the data segment into which the record types put
// their records (satz) of fields (mm/wert). The document is written as it
// grows into a temporary file beside the target; Abschliessen renames it
// to the target when at least one record was written and removes it
// otherwise, so that a failed or empty run leaves no file.

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QSaveFile;
class TModulspezifische_Einstellungen;
class QXmlStreamWriter;

class TDatMLNachricht
{
public:
    // The namespace every element belongs to (declared on the root only).
    static const QString Namensraum;

    // The purchase-values header, or that of the house price index (no
    // maker and contact, the reporting party and the federal office in the
    // message, message and report numbers).
    enum class Art { Kaufwerte, Haeuserpreisindex };

    struct Kopf {
        Art Nachrichtenart = Art::Kaufwerte;
        bool Testkennung = false; // optionen/test kennung="100"
        QDateTime Erstellt;
        QString Version; // the program's file version, cut to six characters
        // the sender: the CORE settings
        QString Benutzer, Organisation, Strasse, Hausnummer, PLZ, Ort;
        QString Erhebung; // message number "0239", "0240", ...
        QString Jahr; // as typed
        std::optional<QString> Quartal; // written when set
        QString Berichtsempfaenger; // purchase values: trimmed by the writer
        QString Berichtseinheit; // purchase values: trimmed by the writer
    };

    // A header with the program's version and the sender of the CORE
    // settings (user, organisation, address).
    static Kopf Kopf_Mit_Absender(TModulspezifische_Einstellungen &einstellungen);
    // Asks for what of the sender the CORE settings still lack (the user
    // the message names as its reporting party, MELDID, the organisation
    // and its address) and keeps the answers there; false when the run
    // cannot go on (its protocol line is Absender_Fehlt).
    static bool Absender_Erfragen(TModulspezifische_Einstellungen &einstellungen);
    static const QString Absender_Fehlt;

    // Opens the temporary file beside `ziel` and writes the envelope up to
    // the data segment; raises qz::Exception when the file cannot be made.
    TDatMLNachricht(const QString &ziel, const Kopf &kopf);
    ~TDatMLNachricht();

    void Satz_Beginnen(const QString &kennung);
    void Feld(const QString &name, const QString &wert);
    void Satz_Beenden();
    int Saetze() const { return m_saetze; }

    // Closes the document; with records it becomes the target file (true),
    // without it is dropped (false).
    bool Abschliessen();

private:
    QString m_ziel;
    std::unique_ptr<QSaveFile> m_datei;
    std::unique_ptr<QXmlStreamWriter> m_xml;
    int m_saetze = 0;
};
