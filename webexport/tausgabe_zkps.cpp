/*
 * Streams the contract records as one XML document into a ZIP entry, adds their photo files and
 * then deletes what was packed. Erzeuge_Exportdatei drives the run: for each contract it keeps,
 * Schreibe_Vertrag writes the element, Sammle_Fotodateien notes the photos, and the sub-lists are
 * freed to keep memory low. An archive has one entry open at a time, so the document's entry is
 * closed before Packe_Fotos opens the next. m_packliste carries the photo names from collecting
 * through packing to deleting. Sources are deleted only after the finished archive has its final
 * name.
 */
#include "webexport/tausgabe_zkps.h"

#include "core/qzexception.h"
#include "webexport/tvertrag.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamWriter>

#include <minizip/zip.h>

#include <map>
#include <vector>

namespace qz::webexport {

namespace {

const QString kSchemaInstanz = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Closes a ZIP file when it leaves its scope (a failed write leaves no
// open handle).
struct Zipdatei {
    // Null means there is nothing to close; whoever closes the archive early must set it back to
    // null, or it would be closed twice.
    zipFile z = nullptr;
    ~Zipdatei()
    {
        if (z)
            zipClose(z, nullptr);
    }
};

// Does not return: callers rely on the exception and have no exit of their own after the call.
void Zip_Fehler(const QString &was, const QString &datei)
{
    throw qz::Exception(QStringLiteral("Das Archiv %1 konnte nicht geschrieben werden (%2).")
                            .arg(QDir::toNativeSeparators(datei), was));
}

// Opens an entry of the archive, dated now or at `zeit`, its name in UTF-8
// (general purpose flag bit 11).
bool Eintrag_Oeffnen(zipFile z, const QString &name, const QDateTime &zeit, bool gross)
{
    zip_fileinfo info {};
    info.tmz_date.tm_year = uInt(zeit.date().year());
    // minizip counts months from 0, QDate from 1: March is 3 there and 2 here.
    info.tmz_date.tm_mon = uInt(zeit.date().month() - 1);
    info.tmz_date.tm_mday = uInt(zeit.date().day());
    info.tmz_date.tm_hour = uInt(zeit.time().hour());
    info.tmz_date.tm_min = uInt(zeit.time().minute());
    info.tmz_date.tm_sec = uInt(zeit.time().second());
    // `gross` turns on the 64-bit extension for this entry, which has to be decided before its
    // size is written.
    return zipOpenNewFileInZip4_64(z, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                   0, 1 << 11, gross)
           == ZIP_OK;
}

// The open entry of an archive as a device: the document goes into it as it
// is written, in pieces of 256 KiB, without a file of its own.
class Zipeintrag : public QIODevice
{
public:
    // Expects an entry already opened in `z`, and leaves closing it to the caller.
    explicit Zipeintrag(zipFile z)
        : m_z(z)
    {
        // one buffer for the whole document: freeing and growing it anew
        // for every piece costs more than the writing
        m_puffer.reserve(kStueck + 4096);
        // Unbuffered, since m_puffer already does the collecting.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Writes what is left; false on a write error.
    bool Leeren()
    {
        if (m_puffer.empty())
            return true;
        // without the 64-bit extension an entry holds less than 4 GiB
        m_geschrieben += qint64(m_puffer.size());
        // The bytes are counted before compression and before the write, so the piece that would
        // reach the limit is refused without going to minizip.
        const bool ok = m_geschrieben < 0xffffffffLL
                        && zipWriteInFileInZip(m_z, m_puffer.data(), unsigned(m_puffer.size())) == ZIP_OK;
        // clear() keeps the capacity, so the next piece fills the same memory.
        m_puffer.clear();
        return ok;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Takes each write whole and flushes once the buffer reaches 262144 bytes: with 262140
    // waiting, 10 more make one piece of 262150. The -1 reaches QXmlStreamWriter, which reports it
    // through hasError().
    qint64 writeData(const char *daten, qint64 laenge) override
    {
        m_puffer.insert(m_puffer.end(), daten, daten + laenge);
        if (m_puffer.size() >= kStueck && !Leeren())
            return -1;
        return laenge;
    }

private:
    static constexpr size_t kStueck = 1 << 18;
    zipFile m_z;
    std::vector<char> m_puffer;
    qint64 m_geschrieben = 0;
};

} // namespace

QString TAusgabe_ZKPS::XML_Pfad(const QString &dateiname)
{
    // Case matters: "liste.xml" stays, "liste.XML" becomes "liste.XML.xml".
    if (QFileInfo(dateiname).fileName().endsWith(QLatin1String(".xml"), Qt::CaseSensitive))
        return dateiname;
    return dateiname + QStringLiteral(".xml");
}

QString TAusgabe_ZKPS::Zip_Pfad(const QString &xmlPfad)
{
    const QFileInfo info(xmlPfad);
    const QString name = info.fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is replaced, "a.b.xml" giving "a.b.zip". A dot in first place does
    // not count as one, so ".xml" gives ".xml.zip" and not a bare ".zip".
    const QString basis = punkt > 0 ? name.left(punkt) : name;
    return info.dir().filePath(basis + QStringLiteral(".zip"));
}

void TAusgabe_ZKPS::Schreibe_Felder(QXmlStreamWriter &xml, const TBaseClass &satz)
{
    // The values come sorted by field index, which gives the order of the elements. Empty ones can
    // occur, because Setze overwrites an existing value with an empty text.
    for (const auto &[i, wert] : satz.Gesetzte_Werte()) {
        if (wert.isEmpty())
            continue;
        const QString name = QString::fromLatin1(satz.Feldname(i));
        if (satz.Feldart(i) == 1) {
            // a key text of a closed list: an empty element carrying it
            xml.writeEmptyElement(name);
            xml.writeAttribute(QStringLiteral("text"), wert);
        } else {
            xml.writeTextElement(name, wert);
        }
    }
}

void TAusgabe_ZKPS::Schreibe_Vertrag(QXmlStreamWriter &xml, TVertrag &vertrag)
{
    // the containers in the order their first record is met; records of
    // one container in list order, also from different lists
    std::vector<std::pair<QString, std::vector<const TBaseClass *>>> behaelter;
    for (int l = 0; l < TVertrag::Anzahl_Listen; ++l) {
        const TBaseClassList *liste = vertrag.Liste_von(TVertrag::Liste(l));
        if (!liste)
            continue;
        for (const auto &satz : *liste) {
            const QString name = satz->Listenname();
            // A linear search over a vector keeps the order of first appearance; a map would sort
            // the containers by name.
            auto it = std::find_if(behaelter.begin(), behaelter.end(), [&](const auto &b) { return b.first == name; });
            if (it == behaelter.end()) {
                behaelter.emplace_back(name, std::vector<const TBaseClass *>());
                it = std::prev(behaelter.end());
            }
            // Borrowed pointers: the lists own the records and must not be released before this
            // method is done.
            it->second.push_back(satz.get());
        }
    }
    const bool mitWerten = vertrag.Hat_Werte();
    // a contract element without any child is not written
    if (!mitWerten && behaelter.empty())
        return;
    xml.writeStartElement(QStringLiteral("t_vertrag"));
    Schreibe_Felder(xml, vertrag);
    // A contract with sub-records but no values of its own gets its element without this one; the
    // items below carry it in any case.
    if (mitWerten)
        xml.writeTextElement(QStringLiteral("mandant"), vertrag.Mandant);
    for (const auto &[name, saetze] : behaelter) {
        xml.writeStartElement(name);
        for (const TBaseClass *satz : saetze) {
            xml.writeStartElement(QStringLiteral("item"));
            Schreibe_Felder(xml, *satz);
            xml.writeTextElement(QStringLiteral("mandant"), vertrag.Mandant);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void TAusgabe_ZKPS::Sammle_Fotodateien(const TVertrag &vertrag)
{
    const TBaseClassList *fotos = vertrag.Liste_von(TVertrag::Liste::Foto);
    if (!fotos)
        return;
    for (const auto &foto : *fotos) {
        const QString datei = foto->Wert(QStringLiteral("file"));
        if (!datei.isEmpty())
            m_packliste << datei;
    }
}

void TAusgabe_ZKPS::Erzeuge_Exportdatei(const std::vector<std::unique_ptr<TVertrag>> &vertraege)
{
    // A run that ended in an exception leaves its names here, and they would be packed into this
    // archive.
    m_packliste.clear();
    const QString xmlPfad = XML_Pfad(Dateiname);
    const QString zipPfad = Zip_Pfad(xmlPfad);
    // the archive is written under a temporary name: an older archive of
    // the name is replaced only by a complete one
    const QString temp = zipPfad + QStringLiteral(".tmp");
    QFile::remove(temp);
    try {
        Zipdatei zip;
        zip.z = zipOpen64(QFile::encodeName(temp).constData(), APPEND_STATUS_CREATE);
        if (!zip.z)
            Zip_Fehler(QStringLiteral("Anlegen"), zipPfad);
        // the document, written straight into its entry
        const QString xmlName = QFileInfo(xmlPfad).fileName();
        // Opened without the 64-bit extension; Zipeintrag::Leeren enforces the size limit that
        // follows from it.
        if (!Eintrag_Oeffnen(zip.z, xmlName, QDateTime::currentDateTime(), false))
            Zip_Fehler(xmlName, zipPfad);
        {
            // The block ends the writer and then the device before their entry is closed below.
            Zipeintrag eintrag(zip.z);
            QXmlStreamWriter xml(&eintrag);
            xml.setAutoFormatting(true);
            xml.setAutoFormattingIndent(2);
            xml.writeStartDocument(QStringLiteral("1.0"), false);
            xml.writeStartElement(QStringLiteral("quendra-export"));
            xml.writeAttribute(QStringLiteral("xmlns:xsi"), kSchemaInstanz);
            xml.writeAttribute(QStringLiteral("datum"), QString());
            xml.writeAttribute(QStringLiteral("filter"), QString());
            xml.writeAttribute(QStringLiteral("user"), QString());
            xml.writeAttribute(QStringLiteral("serverkennung"), QStringLiteral("quendra_desktop"));
            xml.writeAttribute(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("quendra-export.xsd"));
            xml.writeAttribute(QStringLiteral("zeit"), QStringLiteral("00:00:00"));
            for (const auto &vertrag : vertraege) {
                // a contract without a sub-market stays out
                if (!vertrag->Hat_Feld(QStringLiteral("teilmarkt"))
                    || vertrag->Wert(QStringLiteral("teilmarkt")) == QLatin1String("-1")) {
                    // Skipped contracts release their lists too, as the caller still holds all the
                    // records.
                    vertrag->Gib_Listen_Frei();
                    continue;
                }
                Schreibe_Vertrag(xml, *vertrag);
                Sammle_Fotodateien(*vertrag);
                vertrag->Gib_Listen_Frei();
            }
            xml.writeEndElement();
            xml.writeEndDocument();
            // The last piece, smaller than 256 KiB, is still in the buffer and has to be flushed
            // before the entry is closed.
            if (xml.hasError() || !eintrag.Leeren())
                throw qz::Exception(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                                        .arg(QDir::toNativeSeparators(xmlPfad), QStringLiteral("Schreibfehler")));
        }
        if (zipCloseFileInZip(zip.z) != ZIP_OK)
            Zip_Fehler(xmlName, zipPfad);
        Packe_Fotos(zip.z, zipPfad);
        // Closing writes the archive's directory and can fail, so it is done here, where the
        // result can be checked, and not left to the destructor.
        const int ergebnis = zipClose(zip.z, nullptr);
        // Set to null before the check, so that the destructor does not close it again when the
        // error is thrown.
        zip.z = nullptr;
        if (ergebnis != ZIP_OK)
            Zip_Fehler(QStringLiteral("Abschluss"), zipPfad);
    } catch (...) {
        // Zipdatei has left its scope by now, so the file is closed; Windows would not delete an
        // open one.
        QFile::remove(temp);
        throw;
    }
    // QFile::rename does not overwrite an existing file, so the older archive has to go first.
    QFile::remove(zipPfad);
    if (!QFile::rename(temp, zipPfad)) {
        QFile::remove(temp);
        Zip_Fehler(QStringLiteral("Umbenennen"), zipPfad);
    }
    Loesche_Dateien(xmlPfad);
}

void TAusgabe_ZKPS::Packe_Fotos(void *zip, const QString &zipPfad)
{
    // Photo names are taken relative to the folder of the archive.
    const QDir basis = QFileInfo(zipPfad).dir();
    for (const QString &name : std::as_const(m_packliste)) {
        QFile f(basis.filePath(name));
        // One unreadable photo stops the whole export, and the temporary archive is removed by the
        // caller.
        if (!f.open(QIODevice::ReadOnly))
            Zip_Fehler(QStringLiteral("%1 nicht lesbar").arg(name), zipPfad);
        const QByteArray inhalt = f.readAll();
        if (!Eintrag_Oeffnen(zipFile(zip), name, QFileInfo(f).lastModified(), inhalt.size() >= 0xffffffffLL)
            || zipWriteInFileInZip(zipFile(zip), inhalt.constData(), unsigned(inhalt.size())) != ZIP_OK
            || zipCloseFileInZip(zipFile(zip)) != ZIP_OK)
            Zip_Fehler(name, zipPfad);
    }
}

void TAusgabe_ZKPS::Loesche_Dateien(const QString &xmlPfad)
{
    // The same folder as in Packe_Fotos, as document and archive lie side by side. The results of
    // removing are ignored, so a document that does not exist is no error.
    const QDir basis = QFileInfo(xmlPfad).dir();
    for (const QString &name : std::as_const(m_packliste))
        QFile::remove(basis.filePath(name));
    QFile::remove(xmlPfad);
    m_packliste.clear();
}

} // namespace qz::webexport
