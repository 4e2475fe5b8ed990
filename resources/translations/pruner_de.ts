<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChangeCase</name>
    <message>
        <source>Position out of range: %1/%2</source>
        <translation>Position außerhalb des gültigen Bereichs: %1/%2</translation>
    </message>
    <message>
        <source>Position less than 1.</source>
        <translation>Position kleiner als 1.</translation>
    </message>
    <message>
        <source>Position greater than length of text.</source>
        <translation>Position größer als die Länge des Textes.</translation>
    </message>
</context>
<context>
    <name>CommandFrame</name>
    <message>
        <source>This text is %1 characters long. This might take a while to process. Are you sure you want to proceed?</source>
        <translation>Dieser Text ist %1 Zeichen lang. Die Bearbeitung kann eine Weile dauern. Wollen Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Sorry, an error has occurred while performing the operation:<byte value="xd"/>
Source: %1<byte value="xd"/>
Description: %2<byte value="xd"/>
Try changing the text and try again.</source>
        <translation>Beim Ausführen des Befehls ist leider ein Fehler aufgetreten:<byte value="xd"/>
Quelle: %1<byte value="xd"/>
Beschreibung: %2<byte value="xd"/>
Ändern Sie den Text und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>String to separate paragraphs:</source>
        <translation>Zeichenfolge zum Trennen der Absätze:</translation>
    </message>
    <message>
        <source>Line Length</source>
        <translation>Zeilenlänge</translation>
    </message>
    <message>
        <source>Max number of characters per line:</source>
        <translation>Maximale Anzahl Zeichen pro Zeile:</translation>
    </message>
    <message>
        <source>Rewrap Quoted Mail</source>
        <translation>Zitierte Mail neu umbrechen</translation>
    </message>
    <message>
        <source>Web Page to Text</source>
        <translation>Webseite als Text</translation>
    </message>
    <message>
        <source>Follow each link with its &amp;address</source>
        <translation>Jedem Link seine Adresse &amp;folgen lassen</translation>
    </message>
</context>
<context>
    <name>FrmAbout</name>
    <message>
        <source>Pruner is a text-formatting utility, specializing in web and <byte value="xd"/>
e-mail documents. I appreciate feedback; you can e-mail me <byte value="xd"/>
with your questions or comments at &lt;pruner@example.org&gt;.</source>
        <translation>Pruner ist ein Programm zum Formatieren von Text, spezialisiert<byte value="xd"/>
auf Webseiten und E-Mails. Ich freue mich über Rückmeldungen;<byte value="xd"/>
schicken Sie Fragen oder Anmerkungen an &lt;pruner@example.org&gt;.</translation>
    </message>
    <message>
        <source>Every command keeps one undo copy: Edit &gt; Undo brings back the text<byte value="xd"/>
as it was before the last change, and a second Undo puts it back.<byte value="xd"/>
Select part of the text first to work on that part alone.<byte value="xd"/>
Special &gt; ASCII Table lists the codes that Remove and Replace take.</source>
        <translation>Jeder Befehl legt eine Kopie an: Bearbeiten &gt; Rückgängig stellt den Text<byte value="xd"/>
vor der letzten Änderung wieder her, ein zweites Rückgängig hebt das auf.<byte value="xd"/>
Wählen Sie zuerst einen Teil des Textes aus, um nur diesen zu bearbeiten.<byte value="xd"/>
Spezial &gt; ASCII-Tabelle listet die Codes für Entfernen und Ersetzen auf.</translation>
    </message>
    <message>
        <source>Free to use and to share. It comes with no warranty.</source>
        <translation>Darf frei genutzt und weitergegeben werden. Ohne jede Gewährleistung.</translation>
    </message>
    <message>
        <source>About Pruner...</source>
        <translation>Über Pruner...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>FrmAscii</name>
    <message>
        <source>&amp;Extended...</source>
        <translation>&amp;Erweitert...</translation>
    </message>
    <message>
        <source>&amp;Common...</source>
        <translation>&amp;Standard...</translation>
    </message>
    <message>
        <source>ASCII Table</source>
        <translation>ASCII-Tabelle</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Common table</source>
        <translation>Standardtabelle</translation>
    </message>
    <message>
        <source>Extended table</source>
        <translation>Erweiterte Tabelle</translation>
    </message>
</context>
<context>
    <name>FrmCase</name>
    <message>
        <source>&amp;Sentence case.</source>
        <translation>&amp;Satzanfang groß.</translation>
    </message>
    <message>
        <source>lower&amp;case</source>
        <translation>&amp;kleinbuchstaben</translation>
    </message>
    <message>
        <source>&amp;UPPERCASE</source>
        <translation>&amp;GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>&amp;Title Case</source>
        <translation>&amp;Jedes Wort Groß</translation>
    </message>
    <message>
        <source>&amp;aLtErNaTiNg CaSe</source>
        <translation>&amp;aBwEcHsElNd</translation>
    </message>
    <message>
        <source>Change Case</source>
        <translation>Groß-/Kleinschreibung ändern</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FrmChanges</name>
    <message>
        <source>Show Changes</source>
        <translation>Änderungen zeigen</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>&amp;Previous Change</source>
        <translation>&amp;Vorherige Änderung</translation>
    </message>
    <message>
        <source>&amp;Next Change</source>
        <translation>&amp;Nächste Änderung</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation>entfernt %1</translation>
    </message>
    <message>
        <source>inserted %1</source>
        <translation>eingefügt %1</translation>
    </message>
    <message>
        <source>Change %1 of %2: %3</source>
        <translation>Änderung %1 von %2: %3</translation>
    </message>
</context>
<context>
    <name>FrmPruner</name>
    <message>
        <source>Error opening file: </source>
        <translation>Fehler beim Öffnen der Datei: </translation>
    </message>
    <message>
        <source>Error saving file: </source>
        <translation>Fehler beim Speichern der Datei: </translation>
    </message>
    <message>
        <source>Error opening ReadMe file: </source>
        <translation>Fehler beim Öffnen der ReadMe-Datei: </translation>
    </message>
    <message>
        <source>String not found.</source>
        <translation>Zeichenfolge nicht gefunden.</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>&amp;Line Length...</source>
        <translation>&amp;Zeilenlänge...</translation>
    </message>
    <message>
        <source>Re&amp;place...</source>
        <translation>Erse&amp;tzen...</translation>
    </message>
    <message>
        <source>&amp;Remove...</source>
        <translation>&amp;Entfernen...</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>You haven&apos;t saved this file. Are you sure you want to quit?</source>
        <translation>Sie haben diese Datei nicht gespeichert. Wollen Sie Pruner wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>FrmRemove</name>
    <message>
        <source>&amp;String:</source>
        <translation>&amp;Zeichenfolge:</translation>
    </message>
    <message>
        <source>&amp;ASCII value:</source>
        <translation>&amp;ASCII-Wert:</translation>
    </message>
    <message>
        <source>&amp;Extra spaces</source>
        <translation>&amp;Überzählige Leerzeichen</translation>
    </message>
    <message>
        <source>&amp;Tabs</source>
        <translation>&amp;Tabulatoren</translation>
    </message>
    <message>
        <source>&amp;Carriage Returns</source>
        <translation>&amp;Wagenrückläufe</translation>
    </message>
    <message>
        <source>&amp;Linefeeds</source>
        <translation>Zeilen&amp;vorschübe</translation>
    </message>
    <message>
        <source>Remove...</source>
        <translation>Entfernen...</translation>
    </message>
    <message>
        <source>String to remove</source>
        <translation>Zu entfernende Zeichenfolge</translation>
    </message>
    <message>
        <source>ASCII value</source>
        <translation>ASCII-Wert</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FrmReplace</name>
    <message>
        <source>Replace...</source>
        <translation>Ersetzen...</translation>
    </message>
    <message>
        <source>&amp;ASCII...</source>
        <translation>&amp;ASCII...</translation>
    </message>
    <message>
        <source>A&amp;SCII...</source>
        <translation>A&amp;SCII...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Line breaks</source>
        <translation>&amp;Zeilenumbrüche</translation>
    </message>
    <message>
        <source>&amp;Tabs</source>
        <translation>&amp;Tabulatoren</translation>
    </message>
    <message>
        <source>Line &amp;break</source>
        <translation>Zeilen&amp;umbruch</translation>
    </message>
    <message>
        <source>T&amp;ab</source>
        <translation>Ta&amp;bulator</translation>
    </message>
    <message>
        <source>Search for the string</source>
        <translation>Nach der Zeichenfolge suchen</translation>
    </message>
    <message>
        <source>Replace by the string</source>
        <translation>Durch die Zeichenfolge ersetzen</translation>
    </message>
    <message>
        <source>Replace:</source>
        <translation>Ersetzen:</translation>
    </message>
    <message>
        <source>With:</source>
        <translation>Durch:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>With</source>
        <translation>Durch</translation>
    </message>
    <message>
        <source>Decimal ASCII values are from 0 to 254. Try again.</source>
        <translation>Dezimale ASCII-Werte reichen von 0 bis 254. Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>ASCII values are from 0 to 254.</source>
        <translation>ASCII-Werte reichen von 0 bis 254.</translation>
    </message>
    <message>
        <source>ASCII value...</source>
        <translation>ASCII-Wert...</translation>
    </message>
    <message>
        <source>ASCII value:</source>
        <translation>ASCII-Wert:</translation>
    </message>
</context>
<context>
    <name>FrmSelector</name>
    <message>
        <source>Would you like to perform this action on the entire document, or just the selected text? </source>
        <translation>Möchten Sie diesen Befehl auf das gesamte Dokument anwenden oder nur auf den ausgewählten Text?</translation>
    </message>
    <message>
        <source>Entire Document</source>
        <translation>Gesamtes Dokument</translation>
    </message>
    <message>
        <source>Selected Text</source>
        <translation>Ausgewählter Text</translation>
    </message>
</context>
<context>
    <name>LineLength</name>
    <message>
        <source>Sorry, that is not a valid number:<byte value="xd"/>
%1.</source>
        <translation>Das ist leider keine gültige Zahl:<byte value="xd"/>
%1.</translation>
    </message>
    <message>
        <source>Number has decimal</source>
        <translation>Die Zahl hat Nachkommastellen</translation>
    </message>
    <message>
        <source>Number must be written in digits</source>
        <translation>Die Zahl muss aus Ziffern bestehen</translation>
    </message>
    <message>
        <source>Number is out of range (from -2147483648 to 2147483647)</source>
        <translation>Die Zahl liegt außerhalb des gültigen Bereichs (-2147483648 bis 2147483647)</translation>
    </message>
    <message>
        <source>Error: Number must be a valid integer greater than zero!</source>
        <translation>Fehler: Die Zahl muss eine gültige ganze Zahl größer als null sein!</translation>
    </message>
    <message>
        <source>Error: Text contains a word that is too big:<byte value="xd"/>
%1...</source>
        <translation>Fehler: Der Text enthält ein zu langes Wort:<byte value="xd"/>
%1...</translation>
    </message>
</context>
<context>
    <name>MenuTree</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Speichern unter...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>View &amp;ReadMe...</source>
        <translation>&amp;ReadMe anzeigen...</translation>
    </message>
    <message>
        <source>&amp;About Pruner...</source>
        <translation>&amp;Über Pruner...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>A&amp;usschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Einf&amp;ügen</translation>
    </message>
    <message>
        <source>Select &amp;All  </source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>Erse&amp;tzen...</translation>
    </message>
    <message>
        <source>&amp;Line Length...</source>
        <translation>&amp;Zeilenlänge...</translation>
    </message>
    <message>
        <source>&amp;Remove...</source>
        <translation>&amp;Entfernen...</translation>
    </message>
    <message>
        <source>C&amp;hange Case...</source>
        <translation>&amp;Groß-/Kleinschreibung ändern...</translation>
    </message>
    <message>
        <source>&amp;Special</source>
        <translation>&amp;Spezial</translation>
    </message>
    <message>
        <source>&amp;Web Page</source>
        <translation>&amp;Webseite</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Formatieren</translation>
    </message>
    <message>
        <source>Format With &amp;Paragraphs</source>
        <translation>Mit &amp;Absätzen formatieren</translation>
    </message>
    <message>
        <source>&amp;Remove Tags</source>
        <translation>&amp;Tags entfernen</translation>
    </message>
    <message>
        <source>&amp;E-Mail</source>
        <translation>&amp;E-Mail</translation>
    </message>
    <message>
        <source>Add Forwarding &amp;Chars</source>
        <translation>Zitatzeichen &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove Forwarding Chars</source>
        <translation>Zitatzeichen &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Schriftgröße</translation>
    </message>
    <message>
        <source>2 &amp;Point    </source>
        <translation>2 &amp;Punkt</translation>
    </message>
    <message>
        <source>&amp;4 Point    </source>
        <translation>&amp;4 Punkt</translation>
    </message>
    <message>
        <source>&amp;6 Point    </source>
        <translation>&amp;6 Punkt</translation>
    </message>
    <message>
        <source>&amp;8 Point    </source>
        <translation>&amp;8 Punkt</translation>
    </message>
    <message>
        <source>&amp;10 Point    </source>
        <translation>&amp;10 Punkt</translation>
    </message>
    <message>
        <source>1&amp;2 Point    </source>
        <translation>1&amp;2 Punkt</translation>
    </message>
    <message>
        <source>&amp;ASCII Table...</source>
        <translation>&amp;ASCII-Tabelle...</translation>
    </message>
    <message>
        <source>&amp;Tidy</source>
        <translation>&amp;Aufräumen</translation>
    </message>
    <message>
        <source>&amp;Rewrap Quoted Mail...</source>
        <translation>Zitierte Mail &amp;neu umbrechen...</translation>
    </message>
    <message>
        <source>&amp;Straighten Typography</source>
        <translation>&amp;Typografie vereinfachen</translation>
    </message>
    <message>
        <source>Re&amp;join Hyphenated Words</source>
        <translation>&amp;Getrennte Wörter zusammenfügen</translation>
    </message>
    <message>
        <source>&amp;Web Page to Text...</source>
        <translation>&amp;Webseite als Text...</translation>
    </message>
    <message>
        <source>Show &amp;Changes</source>
        <translation>Änderungen &amp;zeigen</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>Remove</name>
    <message>
        <source>Decimal ASCII values are from 0-254. Try again.</source>
        <translation>Dezimale ASCII-Werte reichen von 0 bis 254. Bitte erneut versuchen.</translation>
    </message>
</context>
<context>
    <name>Replace</name>
    <message>
        <source>The result would be too long: %1 characters, more than the %2 a document can hold. Nothing has been changed.</source>
        <translation>Das Ergebnis wäre zu lang: %1 Zeichen, mehr als die %2, die ein Dokument fassen kann. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>the text grew past %1 characters</source>
        <translation>der Text wuchs über %1 Zeichen hinaus</translation>
    </message>
    <message>
        <source>it was still forming them after %1 replacements</source>
        <translation>nach %1 Ersetzungen entstanden immer noch neue</translation>
    </message>
    <message>
        <source>This replacement keeps forming new occurrences of the text it replaces: %1, so it was stopped. Nothing has been changed.</source>
        <translation>Diese Ersetzung bildet immer wieder neue Vorkommen des Textes, den sie ersetzt: %1. Sie wurde daher abgebrochen. Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>TextDiff</name>
    <message>
        <source>No changes: the document is the same as the undo copy.</source>
        <translation>Keine Änderungen: Das Dokument gleicht der Kopie zum Rückgängigmachen.</translation>
    </message>
    <message>
        <source>%1 character removed</source>
        <translation>%1 Zeichen entfernt</translation>
    </message>
    <message>
        <source>%1 characters removed</source>
        <translation>%1 Zeichen entfernt</translation>
    </message>
    <message>
        <source>%1 inserted</source>
        <translation>%1 eingefügt</translation>
    </message>
    <message>
        <source>%1 line break joined</source>
        <translation>%1 Zeilenumbruch zusammengeführt</translation>
    </message>
    <message>
        <source>%1 line breaks joined</source>
        <translation>%1 Zeilenumbrüche zusammengeführt</translation>
    </message>
    <message>
        <source>%1 line break added</source>
        <translation>%1 Zeilenumbruch hinzugefügt</translation>
    </message>
    <message>
        <source>%1 line breaks added</source>
        <translation>%1 Zeilenumbrüche hinzugefügt</translation>
    </message>
    <message>
        <source> (the changes are too dense to compare letter by letter everywhere: some runs are longer than what changed)</source>
        <translation> (die Änderungen liegen zu dicht, um überall Buchstabe für Buchstabe verglichen zu werden: manche Abschnitte sind länger als das Geänderte)</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>File too large: %1 bytes, more than the %2 bytes (256 MiB) a document can hold</source>
        <translation>Datei zu groß: %1 Bytes, mehr als die %2 Bytes (256 MiB), die ein Dokument fassen kann</translation>
    </message>
    <message>
        <source>File too large: more than the %1 bytes (256 MiB) a document can hold</source>
        <translation>Datei zu groß: mehr als die %1 Bytes (256 MiB), die ein Dokument fassen kann</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>no new file may be made in the folder %1</source>
        <translation>im Ordner %1 dürfen keine neuen Dateien angelegt werden</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>the file may not be written</source>
        <translation>die Datei darf nicht beschrieben werden</translation>
    </message>
    <message>
        <source>no copy of the new text could be made to keep it safe while the file is overwritten</source>
        <translation>es ließ sich keine Kopie anlegen, die den neuen Text sichert, während die Datei überschrieben wird</translation>
    </message>
    <message>
        <source>while keeping a copy of the new text in %1</source>
        <translation>beim Ablegen einer Kopie des neuen Textes in %1</translation>
    </message>
    <message>
        <source>the file is incomplete now; the whole new text is in %1</source>
        <translation>die Datei ist jetzt unvollständig; der ganze neue Text steht in %1</translation>
    </message>
    <message>
        <source>the file may be incomplete; the whole new text is in %1</source>
        <translation>die Datei ist möglicherweise unvollständig; der ganze neue Text steht in %1</translation>
    </message>
    <message>
        <source>no program is reading from the pipe</source>
        <translation>kein Programm liest aus der Pipe</translation>
    </message>
    <message>
        <source>the program reading from the pipe stopped</source>
        <translation>das Programm, das aus der Pipe las, wurde beendet</translation>
    </message>
    <message>
        <source>%1 is a loop of symbolic links</source>
        <translation>%1 ist eine Schleife aus symbolischen Links</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which does not exist</source>
        <translation>%1 ist ein symbolischer Link auf das nicht vorhandene Ziel %2</translation>
    </message>
</context>
</TS>
