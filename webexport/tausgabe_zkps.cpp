#include "webexport/tausgabe_zkps.h"

#include "core/qzexception.h"
#include "webexport/tvertrag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <minizip/zip.h>

#include <map>

namespace qz::webexport {

namespace {

const QString kSchemaInstanz = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Closes a ZIP file when it leaves its scope (a failed write leaves no
// open handle).
struct Zipdatei {
    zipFile z = nullptr;
    ~Zipdatei()
    {
        if (z)
            zipClose(z, nullptr);
    }
};

void Zip_Fehler(const QString &was, const QString &datei)
{
    throw qz::Exception(QStringLiteral("Das Archiv %1 konnte nicht geschrieben werden (%2).")
                            .arg(QDir::toNativeSeparators(datei), was));
}

} // namespace

QString TAusgabe_ZKPS::XML_Pfad(const QString &dateiname)
{
    if (QFileInfo(dateiname).fileName().endsWith(QLatin1String(".xml"), Qt::CaseSensitive))
        return dateiname;
    return dateiname + QStringLiteral(".xml");
}

QString TAusgabe_ZKPS::Zip_Pfad(const QString &xmlPfad)
{
    const QFileInfo info(xmlPfad);
    const QString name = info.fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString basis = punkt > 0 ? name.left(punkt) : name;
    return info.dir().filePath(basis + QStringLiteral(".zip"));
}

void TAusgabe_ZKPS::Schreibe_Felder(QXmlStreamWriter &xml, const TBaseClass &satz)
{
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
            auto it = std::find_if(behaelter.begin(), behaelter.end(), [&](const auto &b) { return b.first == name; });
            if (it == behaelter.end()) {
                behaelter.emplace_back(name, std::vector<const TBaseClass *>());
                it = std::prev(behaelter.end());
            }
            it->second.push_back(satz.get());
        }
    }
    const bool mitWerten = vertrag.Hat_Werte();
    // a contract element without any child is not written
    if (!mitWerten && behaelter.empty())
        return;
    xml.writeStartElement(QStringLiteral("t_vertrag"));
    Schreibe_Felder(xml, vertrag);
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
    m_packliste.clear();
    const QString xmlPfad = XML_Pfad(Dateiname);
    QSaveFile datei(xmlPfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw qz::Exception(QStringLiteral("Die Datei %1 konnte nicht angelegt werden: %2")
                                .arg(QDir::toNativeSeparators(xmlPfad), datei.errorString()));
    QXmlStreamWriter xml(&datei);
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
            vertrag->Gib_Listen_Frei();
            continue;
        }
        Schreibe_Vertrag(xml, *vertrag);
        Sammle_Fotodateien(*vertrag);
        vertrag->Gib_Listen_Frei();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !datei.commit())
        throw qz::Exception(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                                .arg(QDir::toNativeSeparators(xmlPfad), datei.errorString()));
    m_packliste.prepend(QFileInfo(xmlPfad).fileName());
    Packe_Zip(xmlPfad);
    Loesche_Dateien(xmlPfad);
}

void TAusgabe_ZKPS::Packe_Zip(const QString &xmlPfad)
{
    const QString zipPfad = Zip_Pfad(xmlPfad);
    const QDir basis = QFileInfo(zipPfad).dir();
    const QString temp = zipPfad + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        Zipdatei zip;
        zip.z = zipOpen64(QFile::encodeName(temp).constData(), APPEND_STATUS_CREATE);
        if (!zip.z)
            Zip_Fehler(QStringLiteral("Anlegen"), zipPfad);
        for (const QString &name : std::as_const(m_packliste)) {
            QFile f(basis.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                Zip_Fehler(QStringLiteral("%1 nicht lesbar").arg(name), zipPfad);
            const QByteArray inhalt = f.readAll();
            zip_fileinfo info {};
            const QDateTime zeit = QFileInfo(f).lastModified();
            info.tmz_date.tm_year = uInt(zeit.date().year());
            info.tmz_date.tm_mon = uInt(zeit.date().month() - 1);
            info.tmz_date.tm_mday = uInt(zeit.date().day());
            info.tmz_date.tm_hour = uInt(zeit.time().hour());
            info.tmz_date.tm_min = uInt(zeit.time().minute());
            info.tmz_date.tm_sec = uInt(zeit.time().second());
            // names in UTF-8 (general purpose flag bit 11)
            if (zipOpenNewFileInZip4_64(zip.z, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                        Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1 << 11, inhalt.size() >= 0xffffffffLL)
                    != ZIP_OK
                || zipWriteInFileInZip(zip.z, inhalt.constData(), unsigned(inhalt.size())) != ZIP_OK
                || zipCloseFileInZip(zip.z) != ZIP_OK)
                Zip_Fehler(name, zipPfad);
        }
        const int ergebnis = zipClose(zip.z, nullptr);
        zip.z = nullptr;
        if (ergebnis != ZIP_OK)
            Zip_Fehler(QStringLiteral("Abschluss"), zipPfad);
    }
    // an older archive of that name is replaced only by a complete one
    QFile::remove(zipPfad);
    if (!QFile::rename(temp, zipPfad)) {
        QFile::remove(temp);
        Zip_Fehler(QStringLiteral("Umbenennen"), zipPfad);
    }
}

void TAusgabe_ZKPS::Loesche_Dateien(const QString &xmlPfad)
{
    const QDir basis = QFileInfo(xmlPfad).dir();
    for (const QString &name : std::as_const(m_packliste))
        QFile::remove(basis.filePath(name));
    QFile::remove(xmlPfad);
    m_packliste.clear();
}

} // namespace qz::webexport
