<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Quillon</name>
    <message>
        <source>Cannot open database.</source>
        <translation>Die Datenbank lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Orrin - Artists and Albums

Quillet


Quillon.Document
Quillet Document</source>
        <translation>Orrin - Künstler und Alben

Quillet


Quillon.Document
Quillet-Dokument</translation>
    </message>
    <message>
        <source>Connect to Data Source</source>
        <translation>Mit einer Datenquelle verbinden</translation>
    </message>
    <message>
        <source>Disconnect current connection</source>
        <translation>Die Verbindung trennen</translation>
    </message>
    <message>
        <source>Add a new Album record</source>
        <translation>Ein neues Album anlegen</translation>
    </message>
    <message>
        <source>Delete the album shown
Delete Album</source>
        <translation>Das gezeigte Album löschen
Album löschen</translation>
    </message>
    <message>
        <source>No albums</source>
        <translation>Keine Alben</translation>
    </message>
    <message>
        <source>Album %1 of %2</source>
        <translation>Album %1 von %2</translation>
    </message>
    <message>
        <source>Album %1 of at least %2</source>
        <translation>Album %1 von mindestens %2</translation>
    </message>
    <message>
        <source>Album number not known yet</source>
        <translation>Nummer des Albums noch nicht bekannt</translation>
    </message>
    <message>
        <source>New album</source>
        <translation>Neues Album</translation>
    </message>
    <message>
        <source>Another user has deleted album %1 already.</source>
        <translation>Ein anderer Benutzer hat das Album %1 bereits gelöscht.</translation>
    </message>
    <message>
        <source>Delete album %1, &quot;%2&quot;? It cannot be brought back.</source>
        <translation>Album %1, „%2“ löschen? Es lässt sich nicht zurückholen.</translation>
    </message>
    <message>
        <source>Put the stored values back into the form and stop adding
Revert</source>
        <translation>Die gespeicherten Werte zurück ins Formular holen und das Hinzufügen abbrechen
Verwerfen</translation>
    </message>
    <message>
        <source>Brantor</source>
        <translation>Brantor</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation>Die Auswahl löschen
Löschen</translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation>Alles löschen
Alles löschen</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Die Auswahl in die Zwischenablage kopieren
Kopieren</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Alben nach einem Teil des Titels suchen
Suchen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>Repeat the last action
Repeat</source>
        <translation>Die letzte Aktion wiederholen
Wiederholen</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Einen Text durch einen anderen ersetzen
Ersetzen</translation>
    </message>
    <message>
        <source>Select the entire document
Select All</source>
        <translation>Das ganze Dokument auswählen
Alles auswählen</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Die letzte Aktion rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederholen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Split the active window into panes
Split</source>
        <translation>Das aktive Fenster in Bereiche teilen
Teilen</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Version und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Das Programm beenden
Beenden</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Zum vorigen Fensterbereich zurückwechseln
Voriger Bereich</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>ERW</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>OVR</source>
        <translation>ÜB</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>MA</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Die Werkzeugleiste zeigen oder verbergen
Werkzeugleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Die Statusleiste zeigen oder verbergen
Statusleiste</translation>
    </message>
    <message>
        <source>Move to first record
First Record</source>
        <translation>Zum ersten Datensatz
Erster Datensatz</translation>
    </message>
    <message>
        <source>Move to final record
Last Record</source>
        <translation>Zum letzten Datensatz
Letzter Datensatz</translation>
    </message>
    <message>
        <source>Move to next record
Next Record</source>
        <translation>Zum nächsten Datensatz
Nächster Datensatz</translation>
    </message>
    <message>
        <source>Move to previous record
Previous Record</source>
        <translation>Zum vorigen Datensatz
Voriger Datensatz</translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation>Die Größe des Fensters ändern</translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation>Die Position des Fensters ändern</translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation>Das Fenster zum Symbol verkleinern</translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation>Das Fenster auf volle Größe bringen</translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation>Zum nächsten Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation>Zum vorigen Dokumentfenster wechseln</translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation>Das aktive Fenster schließen; fragt, ob die Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation>Das Fenster auf normale Größe zurücksetzen</translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation>Die Taskliste aktivieren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>E&amp;xit	Ctrl+Q</source>
        <translation>&amp;Beenden	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Rückgängig	Ctrl+Z</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>&amp;Ausschneiden	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>E&amp;infügen	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Suchen...	Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>Daten&amp;satz</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete Album...</source>
        <translation>Album &amp;löschen...</translation>
    </message>
    <message>
        <source>&amp;Revert	Esc</source>
        <translation>&amp;Verwerfen	Esc</translation>
    </message>
    <message>
        <source>Choose a picture file for the album&apos;s cover; stored with the album
Set Cover</source>
        <translation>Eine Bilddatei als Cover des Albums wählen; gespeichert mit dem Album
Cover festlegen</translation>
    </message>
    <message>
        <source>Remove the album&apos;s cover; stored with the album
Remove Cover</source>
        <translation>Das Cover des Albums entfernen; gespeichert mit dem Album
Cover entfernen</translation>
    </message>
    <message>
        <source>Add the table that holds album covers to this collection
Add Cover Table</source>
        <translation>Die Tabelle für Album-Cover zu dieser Sammlung hinzufügen
Cover-Tabelle hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;Cover Table</source>
        <translation>&amp;Cover-Tabelle hinzufügen</translation>
    </message>
    <message>
        <source>Set &amp;Cover...</source>
        <translation>&amp;Cover festlegen...</translation>
    </message>
    <message>
        <source>Re&amp;move Cover</source>
        <translation>Cover ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;First Record	Ctrl+Shift+PgUp</source>
        <translation>&amp;Erster Datensatz	Ctrl+Shift+PgUp</translation>
    </message>
    <message>
        <source>&amp;Previous Record	Ctrl+PgUp</source>
        <translation>V&amp;origer Datensatz	Ctrl+PgUp</translation>
    </message>
    <message>
        <source>&amp;Next Record	Ctrl+PgDown</source>
        <translation>&amp;Nächster Datensatz	Ctrl+PgDown</translation>
    </message>
    <message>
        <source>&amp;Last Record	Ctrl+Shift+PgDown</source>
        <translation>Le&amp;tzter Datensatz	Ctrl+Shift+PgDown</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Quillon...</source>
        <translation>Ü&amp;ber Quillon...</translation>
    </message>
    <message>
        <source>About Quillon</source>
        <translation>Über Quillon</translation>
    </message>
    <message>
        <source>Quillon Version 1.0</source>
        <translation>Quillon Version 1.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is no collection file %1.
New Collection in the data-source chooser makes one.</source>
        <translation>Es gibt keine Sammlungsdatei %1.
Neue Sammlung in der Auswahl der Datenquellen legt eine an.</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connected to: %1 using: %2</source>
        <translation>Verbunden mit: %1 über: %2</translation>
    </message>
    <message>
        <source>Browse and edit a music collection kept in an ODBC data source.
With no data source or file named, Quillon asks which to open.</source>
        <translation>Eine Musiksammlung in einer ODBC-Datenquelle durchsehen und bearbeiten.
Ohne genannte Datenquelle oder Datei fragt Quillon, was geöffnet werden soll.</translation>
    </message>
    <message>
        <source>Show this help and end.</source>
        <translation>Diese Hilfe zeigen und enden.</translation>
    </message>
    <message>
        <source>Open the ODBC data source &lt;name&gt;.</source>
        <translation>Die ODBC-Datenquelle &lt;name&gt; öffnen.</translation>
    </message>
    <message>
        <source>Connect with the ODBC connect string &lt;string&gt; (no password in it: Quillon asks for the login).</source>
        <translation>Mit der ODBC-Verbindungszeichenfolge &lt;string&gt; verbinden (ohne Passwort darin: Quillon fragt nach der Anmeldung).</translation>
    </message>
    <message>
        <source>An SQLite collection file to open.</source>
        <translation>Eine SQLite-Sammlungsdatei zum Öffnen.</translation>
    </message>
    <message>
        <source>Read-only: this login may read the collection but not change it</source>
        <translation>Nur lesen: diese Anmeldung darf die Sammlung lesen, aber nicht ändern</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>Someone else has changed album %1 (%2) since it was shown here.</source>
        <translation>Jemand anderes hat das Album %1 (%2) geändert, seit es hier gezeigt wurde.</translation>
    </message>
    <message>
        <source>%1: yours %2, stored now %3</source>
        <translation>%1: Ihr Wert %2, jetzt gespeichert %3</translation>
    </message>
    <message>
        <source>Keep Mine stores your values over theirs. Take Stored puts theirs into the form and stores your other changes. Go On Editing stores nothing yet.</source>
        <translation>„Meine behalten“ speichert Ihre Werte über die der anderen. „Gespeicherte übernehmen“ holt deren Werte ins Formular und speichert Ihre übrigen Änderungen. „Weiter bearbeiten“ speichert noch nichts.</translation>
    </message>
    <message>
        <source>Keep Mine</source>
        <translation>Meine behalten</translation>
    </message>
    <message>
        <source>Take Stored</source>
        <translation>Gespeicherte übernehmen</translation>
    </message>
    <message>
        <source>Go On Editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message>
        <source>Someone else has deleted album %1 while it was shown here.

Store Again stores what the form holds as a new album. Give Up drops your changes.</source>
        <translation>Jemand anderes hat das Album %1 gelöscht, während es hier gezeigt wurde.

„Neu speichern“ speichert den Inhalt des Formulars als neues Album. „Verwerfen“ gibt Ihre Änderungen auf.</translation>
    </message>
    <message>
        <source>Store Again</source>
        <translation>Neu speichern</translation>
    </message>
    <message>
        <source>Give Up</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>The album %1 is no longer in the collection. What the form held stays in it as a new album: a record command stores it, Revert gives it up.</source>
        <translation>Das Album %1 ist nicht mehr in der Sammlung. Der Inhalt des Formulars bleibt darin als neues Album: ein Befehl des Menüs Datensatz speichert es, Verwerfen gibt es auf.</translation>
    </message>
    <message>
        <source>Artist ID</source>
        <translation>Künstler-ID</translation>
    </message>
    <message>
        <source>Album ID</source>
        <translation>Album-ID</translation>
    </message>
    <message>
        <source>Album Counter</source>
        <translation>Albumzähler</translation>
    </message>
    <message>
        <source>Group ID</source>
        <translation>Gruppen-ID</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Album Title</source>
        <translation>Albumtitel</translation>
    </message>
    <message>
        <source>Label Company</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Year Released</source>
        <translation>Erscheinungsjahr</translation>
    </message>
    <message>
        <source>Album Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Music Type</source>
        <translation>Musikrichtung</translation>
    </message>
    <message>
        <source>Attempt to connect to datasource failed</source>
        <translation>Die Verbindung mit der Datenquelle ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Recordset supports forward movement only.</source>
        <translation>Die Datensatzgruppe kann sich nur vorwärts bewegen.</translation>
    </message>
    <message>
        <source>Attempt to open a table failed - there were no columns to retrieve were specified.</source>
        <translation>Die Tabelle ließ sich nicht öffnen: es wurden keine abzurufenden Spalten angegeben.</translation>
    </message>
    <message>
        <source>Unexpected column data types were returned from query.</source>
        <translation>Die Abfrage lieferte unerwartete Datentypen der Spalten.</translation>
    </message>
    <message>
        <source>Attempt to Update or Delete failed.</source>
        <translation>Das Ändern oder Löschen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Multiple rows were updated.</source>
        <translation>Mehrere Zeilen wurden geändert.</translation>
    </message>
    <message>
        <source>Operation failed, no current record.</source>
        <translation>Der Vorgang ist fehlgeschlagen: kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>No rows were affected by the update or delete operation.</source>
        <translation>Das Ändern oder Löschen hat keine Zeile betroffen.</translation>
    </message>
    <message>
        <source>Recordset is read-only</source>
        <translation>Die Datensatzgruppe ist schreibgeschützt</translation>
    </message>
    <message>
        <source>ODBC driver doesn&apos;t support the LongBinary data model.</source>
        <translation>Der ODBC-Treiber unterstützt das LongBinary-Datenmodell nicht.</translation>
    </message>
    <message>
        <source>Attempt to load required component ODBC32.DLL failed.</source>
        <translation>Die benötigte Komponente ODBC32.DLL ließ sich nicht laden.</translation>
    </message>
    <message>
        <source>ODBC driver does not support dynasets.</source>
        <translation>Der ODBC-Treiber unterstützt keine Dynasets.</translation>
    </message>
    <message>
        <source>ODBC static cursors required for snapshot support.</source>
        <translation>Für Momentaufnahmen sind statische ODBC-Cursor nötig.</translation>
    </message>
    <message>
        <source>ODBC driver incompatible with these database classes (API_CONFORMANCE &gt;= SQL_OAC_LEVEL1 required).</source>
        <translation>Der ODBC-Treiber passt nicht zu diesen Datenbankklassen (API_CONFORMANCE &gt;= SQL_OAC_LEVEL1 nötig).</translation>
    </message>
    <message>
        <source>ODBC driver incompatible with these database classes (SQL_CONFORMANCE &gt;= SQL_OSC_MINIMUM required).</source>
        <translation>Der ODBC-Treiber passt nicht zu diesen Datenbankklassen (SQL_CONFORMANCE &gt;= SQL_OSC_MINIMUM nötig).</translation>
    </message>
    <message>
        <source>Attempt to scroll past end or before beginning of data.</source>
        <translation>Es wurde versucht, über das Ende oder vor den Anfang der Daten zu blättern.</translation>
    </message>
    <message>
        <source>Dynasets not supported by ODBC driver.</source>
        <translation>Dynasets werden vom ODBC-Treiber nicht unterstützt.</translation>
    </message>
    <message>
        <source>ODBC Level 2 compliant driver required.</source>
        <translation>Ein Treiber nach ODBC Level 2 ist nötig.</translation>
    </message>
    <message>
        <source>Positioned updates not supported by ODBC driver.</source>
        <translation>Positionierte Änderungen werden vom ODBC-Treiber nicht unterstützt.</translation>
    </message>
    <message>
        <source>Requested lock mode is not supported.</source>
        <translation>Die verlangte Sperrart wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Data truncated.</source>
        <translation>Daten abgeschnitten.</translation>
    </message>
    <message>
        <source>Error retrieving record.</source>
        <translation>Fehler beim Abrufen des Datensatzes.</translation>
    </message>
    <message>
        <source>A required ODBC entry point was not found.  Make sure ODBC is installed correctly.</source>
        <translation>Ein benötigter ODBC-Einsprungpunkt wurde nicht gefunden. Prüfen Sie, ob ODBC richtig installiert ist.</translation>
    </message>
    <message>
        <source>Update or Delete failed.</source>
        <translation>Ändern oder Löschen fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Another user changed or deleted this album since it was read. Nothing was written: your changes are still in the form.</source>
        <translation>Ein anderer Benutzer hat dieses Album geändert oder gelöscht, seit es gelesen wurde. Nichts wurde geschrieben: Ihre Änderungen stehen noch im Formular.</translation>
    </message>
    <message>
        <source>The operation was cancelled before the data source finished it.</source>
        <translation>Der Vorgang wurde abgebrochen, bevor die Datenquelle ihn beendet hatte.</translation>
    </message>
    <message>
        <source>The data source did not answer within the time limit; the operation was cancelled.</source>
        <translation>Die Datenquelle hat nicht rechtzeitig geantwortet; der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Collections (*.db *.sqlite *.sqlite3);;All files (*)</source>
        <translation>Sammlungen (*.db *.sqlite *.sqlite3);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Quillon cannot open %1: the SQLite driver takes no file whose path holds a semicolon (;).</source>
        <translation>Quillon kann %1 nicht öffnen: der SQLite-Treiber nimmt keine Datei, deren Pfad ein Semikolon (;) enthält.</translation>
    </message>
    <message>
        <source>Open Collection File</source>
        <translation>Sammlungsdatei öffnen</translation>
    </message>
    <message>
        <source>New Collection</source>
        <translation>Neue Sammlung</translation>
    </message>
    <message>
        <source>%1 already exists. A new collection needs a file name of its own.</source>
        <translation>%1 gibt es schon. Eine neue Sammlung braucht einen eigenen Dateinamen.</translation>
    </message>
    <message>
        <source>Put the sample albums into the new collection?</source>
        <translation>Die Beispielalben in die neue Sammlung übernehmen?</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Datenquelle wählen</translation>
    </message>
    <message>
        <source>&amp;Data sources:</source>
        <translation>&amp;Datenquellen:</translation>
    </message>
    <message>
        <source>Data sources</source>
        <translation>Datenquellen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Treiber</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Open Collection &amp;File...</source>
        <translation>Sammlungsdatei ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;New Collection...</source>
        <translation>&amp;Neue Sammlung...</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Zeigen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Waiting for the data source: %1</source>
        <translation>Warten auf die Datenquelle: %1</translation>
    </message>
    <message>
        <source>(Esc cancels)</source>
        <translation>(Esc bricht ab)</translation>
    </message>
    <message>
        <source>The user name or password was not accepted. Try again.</source>
        <translation>Benutzername oder Passwort wurden nicht angenommen. Bitte erneut versuchen.</translation>
    </message>
    <message>
        <source>The data source asks for a login: enter your user name and password.</source>
        <translation>Die Datenquelle verlangt eine Anmeldung: Geben Sie Benutzername und Passwort ein.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; asks for a login: enter your user name and password.</source>
        <translation>„%1“ verlangt eine Anmeldung: Geben Sie Benutzername und Passwort ein.</translation>
    </message>
    <message>
        <source>Cancelling: waiting for the data source to stop %1</source>
        <translation>Abbruch: warten, bis die Datenquelle aufhört (%1)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The data source has not finished %1 yet.
Stop it and quit?</source>
        <translation>Die Datenquelle ist noch nicht fertig (%1).
Abbrechen und beenden?</translation>
    </message>
    <message>
        <source>The data source has still not stopped.
Quit without waiting for it? What is not stored yet is lost.</source>
        <translation>Die Datenquelle hat noch immer nicht aufgehört.
Ohne zu warten beenden? Was noch nicht gespeichert ist, geht verloren.</translation>
    </message>
    <message>
        <source>Failed to create empty document.</source>
        <translation>Das leere Dokument ließ sich nicht anlegen.</translation>
    </message>
    <message>
        <source>Internal application error.</source>
        <translation>Interner Fehler des Programms.</translation>
    </message>
    <message>
        <source>Command failed.</source>
        <translation>Der Befehl ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Bitte geben Sie eine Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2.</source>
        <translation>Bitte geben Sie eine Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Bitte geben Sie nicht mehr als %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>Please select a button.</source>
        <translation>Bitte wählen Sie eine Schaltfläche.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen 0 und 255 ein.</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Bitte geben Sie eine positive ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter the text without the NUL character (code 0) it holds: a field cannot store it.</source>
        <translation>Bitte geben Sie den Text ohne das NUL-Zeichen (Code 0) ein, das er enthält: ein Feld kann es nicht speichern.</translation>
    </message>
    <message>
        <source>%1: stored now %2</source>
        <translation>%1: jetzt gespeichert %2</translation>
    </message>
    <message>
        <source>Delete anyway?</source>
        <translation>Trotzdem löschen?</translation>
    </message>
    <message>
        <source>Delete Anyway</source>
        <translation>Trotzdem löschen</translation>
    </message>
    <message>
        <source>Keep the Album</source>
        <translation>Album behalten</translation>
    </message>
    <message>
        <source>Read-only: Quillon may read this collection file but not change it</source>
        <translation>Nur lesen: Quillon darf diese Sammlungsdatei lesen, aber nicht ändern</translation>
    </message>
    <message>
        <source>Find Albums and Artists</source>
        <translation>Alben und Künstler suchen</translation>
    </message>
    <message>
        <source>Album &amp;title or artist&apos;s name contains:</source>
        <translation>Album&amp;titel oder Künstlername enthält:</translation>
    </message>
    <message>
        <source>Album Title
Artist
Album ID
Found in</source>
        <translation>Albumtitel
Künstler
Album-ID
Gefunden in</translation>
    </message>
    <message>
        <source>No album title or artist&apos;s name contains &quot;%1&quot;.</source>
        <translation>Kein Albumtitel und kein Künstlername enthält „%1“.</translation>
    </message>
    <message>
        <source>artist&apos;s name</source>
        <translation>Künstlername</translation>
    </message>
    <message>
        <source>album title</source>
        <translation>Albumtitel</translation>
    </message>
    <message>
        <source>Store the changes or the new album and stay on it
Store</source>
        <translation>Die Änderungen oder das neue Album speichern und dort bleiben
Speichern</translation>
    </message>
    <message>
        <source>Show an album of the artist by its number
Go To Album</source>
        <translation>Ein Album des Künstlers nach seiner Nummer zeigen
Gehe zu Album</translation>
    </message>
    <message>
        <source>Add an artist to the collection
New Artist</source>
        <translation>Einen Künstler zur Sammlung hinzufügen
Neuer Künstler</translation>
    </message>
    <message>
        <source>Change the names of the artist shown
Rename Artist</source>
        <translation>Die Namen des gezeigten Künstlers ändern
Künstler umbenennen</translation>
    </message>
    <message>
        <source>Delete the artist shown, with its albums
Delete Artist</source>
        <translation>Den gezeigten Künstler mit seinen Alben löschen
Künstler löschen</translation>
    </message>
    <message>
        <source>No artists yet: Artist &gt; New Artist... begins one</source>
        <translation>Noch keine Künstler: Künstler &gt; Neuer Künstler... legt einen an</translation>
    </message>
    <message>
        <source>&amp;Store	Ctrl+S</source>
        <translation>&amp;Speichern	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Go To Album...	Ctrl+G</source>
        <translation>&amp;Gehe zu Album...	Ctrl+G</translation>
    </message>
    <message>
        <source>&amp;Artist</source>
        <translation>&amp;Künstler</translation>
    </message>
    <message>
        <source>&amp;New Artist...</source>
        <translation>&amp;Neuer Künstler...</translation>
    </message>
    <message>
        <source>&amp;Rename Artist...</source>
        <translation>Künstler &amp;umbenennen...</translation>
    </message>
    <message>
        <source>&amp;Delete Artist...</source>
        <translation>Künstler &amp;löschen...</translation>
    </message>
    <message>
        <source>Add the albums of a folder of music files, read from their tags</source>
        <translation>Die Alben eines Ordners mit Musikdateien hinzufügen, aus ihren Tags gelesen</translation>
    </message>
    <message>
        <source>Add the artists and albums of a CSV file</source>
        <translation>Die Künstler und Alben einer CSV-Datei hinzufügen</translation>
    </message>
    <message>
        <source>Write the whole collection to a CSV file, one row per album</source>
        <translation>Die ganze Sammlung in eine CSV-Datei schreiben, eine Zeile je Album</translation>
    </message>
    <message>
        <source>Import &amp;Music Folder...</source>
        <translation>&amp;Musikordner importieren...</translation>
    </message>
    <message>
        <source>&amp;Import CSV...</source>
        <translation>CSV &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Undo &amp;Store</source>
        <translation>Speichern rück&amp;gängig</translation>
    </message>
    <message>
        <source>Redo St&amp;ore</source>
        <translation>Speichern &amp;wiederholen</translation>
    </message>
    <message>
        <source>Take back the last album change stored this session
Undo Store</source>
        <translation>Die letzte in dieser Sitzung gespeicherte Albumänderung zurücknehmen
Speichern rückgängig</translation>
    </message>
    <message>
        <source>Store again the album change last taken back
Redo Store</source>
        <translation>Die zuletzt zurückgenommene Albumänderung wieder speichern
Speichern wiederholen</translation>
    </message>
    <message>
        <source>&amp;First name:</source>
        <translation>&amp;Vorname:</translation>
    </message>
    <message>
        <source>&amp;Last name:</source>
        <translation>&amp;Nachname:</translation>
    </message>
    <message>
        <source>Type a first name, a last name or both.</source>
        <translation>Geben Sie einen Vornamen, einen Nachnamen oder beide ein.</translation>
    </message>
    <message>
        <source>%1 album</source>
        <translation>%1 Album</translation>
    </message>
    <message>
        <source>%1 albums</source>
        <translation>%1 Alben</translation>
    </message>
    <message>
        <source>New Artist</source>
        <translation>Neuer Künstler</translation>
    </message>
    <message>
        <source>The new artist&apos;s names (one of them may stay empty):</source>
        <translation>Die Namen des neuen Künstlers (einer davon darf leer bleiben):</translation>
    </message>
    <message>
        <source>Another user has deleted this artist already.</source>
        <translation>Ein anderer Benutzer hat diesen Künstler bereits gelöscht.</translation>
    </message>
    <message>
        <source>Rename Artist</source>
        <translation>Künstler umbenennen</translation>
    </message>
    <message>
        <source>New names for %1:</source>
        <translation>Neue Namen für %1:</translation>
    </message>
    <message>
        <source>Another user has deleted this artist while you renamed it.</source>
        <translation>Ein anderer Benutzer hat diesen Künstler gelöscht, während Sie ihn umbenannt haben.</translation>
    </message>
    <message>
        <source>Someone else has renamed this artist to %1 since it was read here.

Keep Mine stores %2 over their names. Take Stored keeps theirs.</source>
        <translation>Jemand anderes hat diesen Künstler in %1 umbenannt, seit er hier gelesen wurde.

„Meine behalten“ speichert %2 über deren Namen. „Gespeicherte übernehmen“ behält deren Namen.</translation>
    </message>
    <message>
        <source>Delete the artist %1? The artist has no albums. It cannot be brought back.</source>
        <translation>Den Künstler %1 löschen? Der Künstler hat keine Alben. Er lässt sich nicht zurückholen.</translation>
    </message>
    <message>
        <source>Delete the artist %1 and the %2 of the artist? They cannot be brought back.</source>
        <translation>Den Künstler %1 und seine %2 löschen? Sie lassen sich nicht zurückholen.</translation>
    </message>
    <message>
        <source>All %1 of %2 are deleted with the artist, for good.</source>
        <translation>Alle %1 von %2 werden mit dem Künstler endgültig gelöscht.</translation>
    </message>
    <message>
        <source>Delete the Artist and %1</source>
        <translation>Künstler und %1 löschen</translation>
    </message>
    <message>
        <source>Keep Them</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Another user has added or deleted albums of %1 meanwhile. Nothing was deleted.</source>
        <translation>Ein anderer Benutzer hat inzwischen Alben von %1 hinzugefügt oder gelöscht. Nichts wurde gelöscht.</translation>
    </message>
    <message>
        <source>This data source cannot delete an artist and its albums in one transaction, so nothing was deleted. Delete the albums first.</source>
        <translation>Diese Datenquelle kann einen Künstler und seine Alben nicht in einer Transaktion löschen, darum wurde nichts gelöscht. Löschen Sie zuerst die Alben.</translation>
    </message>
    <message>
        <source>Nothing was stored: the collection may be read here but not changed, and the form is read-only from now on. What you typed stays in its fields until you move to another album.</source>
        <translation>Nichts wurde gespeichert: die Sammlung darf hier gelesen, aber nicht geändert werden, und das Formular ist ab jetzt schreibgeschützt. Was Sie eingegeben haben, bleibt in seinen Feldern, bis Sie zu einem anderen Album wechseln.</translation>
    </message>
    <message>
        <source>No cover</source>
        <translation>Kein Cover</translation>
    </message>
    <message>
        <source>This collection has no table for covers. File, Add Cover Table adds one, for a login that may change the collection.</source>
        <translation>Diese Sammlung hat keine Tabelle für Cover. Datei, Cover-Tabelle hinzufügen legt eine an, mit einer Anmeldung, die die Sammlung ändern darf.</translation>
    </message>
    <message>
        <source>Cover not read</source>
        <translation>Cover nicht gelesen</translation>
    </message>
    <message>
        <source>Someone else has removed the cover of album %1 since it was shown here.</source>
        <translation>Jemand anderes hat das Cover des Albums %1 entfernt, seit es hier gezeigt wurde.</translation>
    </message>
    <message>
        <source>Someone else has changed the cover of album %1 since it was shown here.</source>
        <translation>Jemand anderes hat das Cover des Albums %1 geändert, seit es hier gezeigt wurde.</translation>
    </message>
    <message>
        <source>Someone else has set the cover of album %1 since it was shown here.</source>
        <translation>Jemand anderes hat ein Cover für das Album %1 festgelegt, seit es hier gezeigt wurde.</translation>
    </message>
    <message>
        <source>Keep Mine stores your cover removal over theirs. Take Stored shows theirs and drops yours. Go On Editing stores nothing yet.</source>
        <translation>„Meine behalten“ speichert das Entfernen Ihres Covers über deren Cover. „Gespeicherte übernehmen“ zeigt deren Cover und verwirft Ihres. „Weiter bearbeiten“ speichert noch nichts.</translation>
    </message>
    <message>
        <source>Keep Mine stores your cover over theirs. Take Stored shows theirs and drops yours. Go On Editing stores nothing yet.</source>
        <translation>„Meine behalten“ speichert Ihr Cover über deren Cover. „Gespeicherte übernehmen“ zeigt deren Cover und verwirft Ihres. „Weiter bearbeiten“ speichert noch nichts.</translation>
    </message>
    <message>
        <source>Go To Album</source>
        <translation>Gehe zu Album</translation>
    </message>
    <message>
        <source>Which album, from 1 to %1?</source>
        <translation>Welches Album, von 1 bis %1?</translation>
    </message>
    <message>
        <source>Which album? The artist has at least %1.</source>
        <translation>Welches Album? Der Künstler hat mindestens %1.</translation>
    </message>
    <message>
        <source>Album &amp;number:</source>
        <translation>Album&amp;nummer:</translation>
    </message>
    <message>
        <source>Type the album&apos;s number.</source>
        <translation>Geben Sie die Nummer des Albums ein.</translation>
    </message>
    <message>
        <source>Type a whole number from 1 on.</source>
        <translation>Geben Sie eine ganze Zahl ab 1 ein.</translation>
    </message>
    <message>
        <source>The artist has %1 albums.</source>
        <translation>Der Künstler hat %1 Alben.</translation>
    </message>
    <message>
        <source>The artist has %1 albums: the last is shown.</source>
        <translation>Der Künstler hat %1 Alben: das letzte wird gezeigt.</translation>
    </message>
    <message>
        <source>Changed by another user: stored now %1</source>
        <translation>Von einem anderen Benutzer geändert: jetzt gespeichert %1</translation>
    </message>
    <message>
        <source>%1 changed by another user</source>
        <translation>%1 von einem anderen Benutzer geändert</translation>
    </message>
    <message>
        <source>Someone else has just changed album %1 (%2) where you are typing.</source>
        <translation>Jemand anderes hat das Album %1 (%2) gerade dort geändert, wo Sie tippen.</translation>
    </message>
    <message>
        <source>Keep Mine keeps what you typed; the next store writes it over theirs. Take Stored puts theirs into the form and keeps your other typing. Go On Editing changes nothing now; the store will ask again.</source>
        <translation>„Meine behalten“ behält, was Sie eingegeben haben; das nächste Speichern schreibt es über deren Werte. „Gespeicherte übernehmen“ holt deren Werte ins Formular und behält Ihre übrigen Eingaben. „Weiter bearbeiten“ ändert jetzt nichts; das Speichern fragt erneut.</translation>
    </message>
    <message>
        <source>Store of %1 %2</source>
        <translation>Speichern von %1 %2</translation>
    </message>
    <message>
        <source>Store of new album %1</source>
        <translation>Speichern des neuen Albums %1</translation>
    </message>
    <message>
        <source>Delete of album %1</source>
        <translation>Löschen des Albums %1</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>%1: yours then %2, stored now %3</source>
        <translation>%1: Ihr Wert damals %2, jetzt gespeichert %3</translation>
    </message>
    <message>
        <source>Someone else has changed album %1 since this change was stored:
%2

Go On writes over their values. Keep Stored leaves the album as it is now.</source>
        <translation>Jemand anderes hat das Album %1 geändert, seit diese Änderung gespeichert wurde:
%2

„Fortfahren“ schreibt über deren Werte. „So belassen“ lässt das Album, wie es jetzt ist.</translation>
    </message>
    <message>
        <source>Go On</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Keep Stored</source>
        <translation>So belassen</translation>
    </message>
    <message>
        <source>Album %1 is no longer in the collection: another user deleted it or changed its id. Nothing was written.</source>
        <translation>Das Album %1 ist nicht mehr in der Sammlung: ein anderer Benutzer hat es gelöscht oder seine ID geändert. Nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>%1 cut to %2 characters</source>
        <translation>%1 auf %2 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a whole number from %3 to %4</source>
        <translation>%1 „%2“ ist keine ganze Zahl von %3 bis %4</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
    <message>
        <source>an album needs its AlbumID</source>
        <translation>ein Album braucht seine AlbumID</translation>
    </message>
    <message>
        <source>the AlbumID is longer than 255 characters</source>
        <translation>die AlbumID ist länger als 255 Zeichen</translation>
    </message>
    <message>
        <source>YearReleased &quot;%1&quot; is not a date such as 1966-04-18</source>
        <translation>YearReleased „%1“ ist kein Datum wie 1966-04-18</translation>
    </message>
    <message>
        <source>line 1: the column &quot;%1&quot; is none of the collection&apos;s; it was left out</source>
        <translation>Zeile 1: die Spalte „%1“ gehört nicht zur Sammlung; sie wurde ausgelassen</translation>
    </message>
    <message>
        <source>The column %1 is named twice in the header.</source>
        <translation>Die Spalte %1 ist in der Kopfzeile zweimal genannt.</translation>
    </message>
    <message>
        <source>The first line names none of the collection&apos;s columns (ArtistID, FirstName, LastName, AlbumID, AlbumTitle, ...).</source>
        <translation>Die erste Zeile nennt keine der Spalten der Sammlung (ArtistID, FirstName, LastName, AlbumID, AlbumTitle, ...).</translation>
    </message>
    <message>
        <source>The file cannot be read as CSV: %1.</source>
        <translation>Die Datei lässt sich nicht als CSV lesen: %1.</translation>
    </message>
    <message>
        <source>The file is empty: it has no header naming the columns.</source>
        <translation>Die Datei ist leer: sie hat keine Kopfzeile, die die Spalten nennt.</translation>
    </message>
    <message>
        <source>it has %1 fields where the header has %2</source>
        <translation>sie hat %1 Felder, wo die Kopfzeile %2 hat</translation>
    </message>
    <message>
        <source>it holds bytes that are not UTF-8 text</source>
        <translation>sie enthält Bytes, die kein UTF-8-Text sind</translation>
    </message>
    <message>
        <source>an album needs its artist (its ArtistID or names)</source>
        <translation>ein Album braucht seinen Künstler (dessen ArtistID oder Namen)</translation>
    </message>
    <message>
        <source>%1; the row was left out</source>
        <translation>%1; die Zeile wurde ausgelassen</translation>
    </message>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>Zeile %1: ein Feld in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>line %1: text after a closing quote</source>
        <translation>Zeile %1: Text nach einem schließenden Anführungszeichen</translation>
    </message>
    <message>
        <source>%1: the %2 was cut to %3 characters</source>
        <translation>%1: Feld „%2“ auf %3 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>not a music file TagLib can read</source>
        <translation>keine Musikdatei, die TagLib lesen kann</translation>
    </message>
    <message>
        <source>no album title in its tags</source>
        <translation>kein Albumtitel in ihren Tags</translation>
    </message>
    <message>
        <source>no artist or album artist in its tags</source>
        <translation>kein Künstler und kein Albumkünstler in ihren Tags</translation>
    </message>
    <message>
        <source>label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Passed over, %1: %2</source>
        <translation>Übergangen, %1: %2</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>a folder that cannot be read (%1)</source>
        <translation>ein Ordner, der sich nicht lesen lässt (%1)</translation>
    </message>
    <message>
        <source>a link back to a folder read already</source>
        <translation>ein Verweis zurück auf einen schon gelesenen Ordner</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>nicht lesbar (%1)</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>not a music file by its name</source>
        <translation>dem Namen nach keine Musikdatei</translation>
    </message>
    <message>
        <source>empty (0 bytes)</source>
        <translation>leer (0 Bytes)</translation>
    </message>
    <message>
        <source>The data source did not take the albums.</source>
        <translation>Die Datenquelle hat die Alben nicht angenommen.</translation>
    </message>
    <message>
        <source>Another user stored an artist under ArtistID %1 meanwhile. Import again: the next import finds the albums stored so far and adds the rest.</source>
        <translation>Ein anderer Benutzer hat inzwischen einen Künstler unter der ArtistID %1 gespeichert. Importieren Sie noch einmal: der nächste Import findet die bisher gespeicherten Alben und fügt den Rest hinzu.</translation>
    </message>
    <message>
        <source>%1: its cover was left out: %2</source>
        <translation>%1: sein Cover wurde ausgelassen: %2</translation>
    </message>
    <message>
        <source>%1 is not a Quillon collection: it holds no Artist and Album tables.
Quillon left it as it was.</source>
        <translation>%1 ist keine Quillon-Sammlung: sie enthält keine Tabellen Artist und Album.
Quillon hat sie gelassen, wie sie war.</translation>
    </message>
    <message>
        <source>Try &apos;quillon --help&apos; for more.</source>
        <translation>Mehr mit „quillon --help“.</translation>
    </message>
    <message>
        <source>a password on the command line is refused: every user of this computer can read it in the process list, and it stays in the shell&apos;s history. Leave PWD out of %1; Quillon asks for the login when it connects.</source>
        <translation>ein Passwort auf der Befehlszeile wird abgelehnt: jeder Benutzer dieses Rechners kann es in der Prozessliste lesen, und es bleibt im Verlauf der Shell. Lassen Sie PWD aus %1 weg; Quillon fragt beim Verbinden nach der Anmeldung.</translation>
    </message>
    <message>
        <source>Once connected, read the music files under &lt;folder&gt; and add their albums (what will be added is shown first).</source>
        <translation>Nach dem Verbinden die Musikdateien unter &lt;folder&gt; lesen und ihre Alben hinzufügen (was hinzukommt, wird zuerst gezeigt).</translation>
    </message>
    <message>
        <source>name one data source, connect string or file, not several</source>
        <translation>nennen Sie eine Datenquelle, Verbindungszeichenfolge oder Datei, nicht mehrere</translation>
    </message>
    <message>
        <source>--import-folder needs a folder</source>
        <translation>--import-folder braucht einen Ordner</translation>
    </message>
    <message>
        <source>--dsn needs a data source name</source>
        <translation>--dsn braucht den Namen einer Datenquelle</translation>
    </message>
    <message>
        <source>the data source&apos;s name</source>
        <translation>dem Namen der Datenquelle</translation>
    </message>
    <message>
        <source>the connect string</source>
        <translation>der Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>cannot open %1: the SQLite driver takes no file whose path holds a semicolon (;)</source>
        <translation>%1 lässt sich nicht öffnen: der SQLite-Treiber nimmt keine Datei, deren Pfad ein Semikolon (;) enthält</translation>
    </message>
    <message>
        <source>the collection driver did not connect</source>
        <translation>der Treiber der Sammlung hat keine Verbindung hergestellt</translation>
    </message>
    <message>
        <source>Quillon cannot make a file in %1.</source>
        <translation>Quillon kann in %1 keine Datei anlegen.</translation>
    </message>
    <message>
        <source>Quillon could not make the collection %1:
%2</source>
        <translation>Quillon konnte die Sammlung %1 nicht anlegen:
%2</translation>
    </message>
    <message>
        <source>Quillon could not make the collection %1: %2.</source>
        <translation>Quillon konnte die Sammlung %1 nicht anlegen: %2.</translation>
    </message>
    <message>
        <source>Quillon could not move the new collection to %1.</source>
        <translation>Quillon konnte die neue Sammlung nicht nach %1 verschieben.</translation>
    </message>
    <message>
        <source>Quillon knows no cover table for this kind of data source. A table AlbumCover made as in data/covers.sql, with the data source&apos;s own long binary type, will do.</source>
        <translation>Quillon kennt keine Cover-Tabelle für diese Art von Datenquelle. Eine Tabelle AlbumCover wie in data/covers.sql, mit dem eigenen langen Binärtyp der Datenquelle, genügt.</translation>
    </message>
    <message>
        <source>Quillon could not add the cover table:</source>
        <translation>Quillon konnte die Cover-Tabelle nicht hinzufügen:</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 artist</source>
        <translation>%1 Künstler</translation>
    </message>
    <message>
        <source>%1 artists</source>
        <translation>%1 Künstler</translation>
    </message>
    <message>
        <source>album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>album %1</source>
        <translation>Album %1</translation>
    </message>
    <message>
        <source>In the collection already: %1</source>
        <translation>Schon in der Sammlung: %1</translation>
    </message>
    <message>
        <source>its picture could not be read again</source>
        <translation>sein Bild ließ sich nicht erneut lesen</translation>
    </message>
    <message>
        <source>%1 (%2) and %3</source>
        <translation>%1 (%2) und %3</translation>
    </message>
    <message>
        <source>%1 with its cover</source>
        <translation>%1 mit seinem Cover</translation>
    </message>
    <message>
        <source>%1 of them with their covers</source>
        <translation>%1 davon mit ihren Covern</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>The data source refused a write:
%1
%2 were stored before it; the albums of the step it met were not, and every album is either whole in the collection or not there at all.</source>
        <translation>Die Datenquelle hat ein Schreiben abgelehnt:
%1
Vorher wurden %2 gespeichert; die Alben des betroffenen Schritts nicht, und jedes Album ist entweder ganz in der Sammlung oder gar nicht.</translation>
    </message>
    <message>
        <source>Stopped: %1 were stored; nothing after them was written.</source>
        <translation>Angehalten: %1 wurden gespeichert; danach wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 were stored.</source>
        <translation>%1 wurden gespeichert.</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>%1 importieren</translation>
    </message>
    <message>
        <source>Left alone or left out:</source>
        <translation>Belassen oder ausgelassen:</translation>
    </message>
    <message>
        <source>In the collection already, and left alone: %1, %2.</source>
        <translation>Schon in der Sammlung und belassen: %1, %2.</translation>
    </message>
    <message>
        <source>%1 brings nothing the collection does not hold.</source>
        <translation>%1 bringt nichts, was die Sammlung nicht schon hat.</translation>
    </message>
    <message>
        <source>To add: %1, %2.</source>
        <translation>Hinzuzufügen: %1, %2.</translation>
    </message>
    <message>
        <source>%1 album brings its cover, which this collection has no table for: they are left out (File, Add Cover Table adds it).</source>
        <translation>%1 Album bringt sein Cover mit, für das diese Sammlung keine Tabelle hat: es wird ausgelassen (Datei, Cover-Tabelle hinzufügen legt sie an).</translation>
    </message>
    <message>
        <source>%1 albums bring their covers, which this collection has no table for: they are left out (File, Add Cover Table adds it).</source>
        <translation>%1 Alben bringen ihre Cover mit, für die diese Sammlung keine Tabelle hat: sie werden ausgelassen (Datei, Cover-Tabelle hinzufügen legt sie an).</translation>
    </message>
    <message>
        <source>&amp;Add to the Collection</source>
        <translation>Zur Sammlung &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Adding to the collection</source>
        <translation>Wird zur Sammlung hinzugefügt</translation>
    </message>
    <message>
        <source>Stored %1 of %2</source>
        <translation>%1 von %2 gespeichert</translation>
    </message>
    <message>
        <source>Left out or changed on the way in:</source>
        <translation>Beim Einlesen ausgelassen oder geändert:</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>CSV importieren</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Nichts wurde importiert.</translation>
    </message>
    <message>
        <source>Import Music Folder</source>
        <translation>Musikordner importieren</translation>
    </message>
    <message>
        <source>Nothing can be imported: there is no collection open that this login may change.</source>
        <translation>Nichts kann importiert werden: es ist keine Sammlung offen, die diese Anmeldung ändern darf.</translation>
    </message>
    <message>
        <source>There is no folder %1. Nothing was imported.</source>
        <translation>Es gibt keinen Ordner %1. Nichts wurde importiert.</translation>
    </message>
    <message>
        <source>Reading Music Files</source>
        <translation>Musikdateien werden gelesen</translation>
    </message>
    <message>
        <source>Read %1 of %2 files found</source>
        <translation>%1 von %2 gefundenen Dateien gelesen</translation>
    </message>
    <message>
        <source>Reading the folder was stopped. Nothing was imported.</source>
        <translation>Das Lesen des Ordners wurde angehalten. Nichts wurde importiert.</translation>
    </message>
    <message>
        <source>Read the tags of %1 music files of %2 files found.</source>
        <translation>Die Tags von %1 Musikdateien unter %2 gefundenen Dateien gelesen.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>Nothing was written to %1.</source>
        <translation>Nichts wurde nach %1 geschrieben.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Another operation on this data source has not finished yet. Try again when it has.</source>
        <translation>Ein anderer Vorgang dieser Datenquelle ist noch nicht fertig. Versuchen Sie es noch einmal, wenn er es ist.</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels; a cover may have at most 64 million (8192 x 8192).</source>
        <translation>Das Bild hat %1 x %2 Pixel; ein Cover darf höchstens 64 Millionen haben (8192 x 8192).</translation>
    </message>
    <message>
        <source>The picture offered could not be made into a PNG file.</source>
        <translation>Aus dem angebotenen Bild ließ sich keine PNG-Datei machen.</translation>
    </message>
    <message>
        <source>What was offered is neither a picture nor a picture file.</source>
        <translation>Das Angebotene ist weder ein Bild noch eine Bilddatei.</translation>
    </message>
    <message>
        <source>The file is empty: it holds no picture.</source>
        <translation>Die Datei ist leer: sie enthält kein Bild.</translation>
    </message>
    <message>
        <source>The picture takes %1; a cover may take at most 20 MiB.</source>
        <translation>Das Bild belegt %1; ein Cover darf höchstens 20 MiB belegen.</translation>
    </message>
    <message>
        <source>This is not a picture Quillon can read (PNG, JPEG, GIF, BMP and the other types of Set Cover&apos;s list).</source>
        <translation>Das ist kein Bild, das Quillon lesen kann (PNG, JPEG, GIF, BMP und die anderen Typen der Liste von Cover festlegen).</translation>
    </message>
    <message>
        <source>it ends too soon</source>
        <translation>es endet zu früh</translation>
    </message>
    <message>
        <source>The picture cannot be read (%1): the file may be cut short or damaged.</source>
        <translation>Das Bild lässt sich nicht lesen (%1): die Datei ist vielleicht abgeschnitten oder beschädigt.</translation>
    </message>
    <message>
        <source>Quillon cannot read %1: %2.</source>
        <translation>Quillon kann %1 nicht lesen: %2.</translation>
    </message>
    <message>
        <source>%1 takes %2; a cover may take at most 20 MiB.</source>
        <translation>%1 belegt %2; ein Cover darf höchstens 20 MiB belegen.</translation>
    </message>
    <message>
        <source>%1 takes more than 20 MiB; a cover may take at most 20 MiB.</source>
        <translation>%1 belegt mehr als 20 MiB; ein Cover darf höchstens 20 MiB belegen.</translation>
    </message>
    <message>
        <source>Set Cover</source>
        <translation>Cover festlegen</translation>
    </message>
    <message>
        <source>Album cover</source>
        <translation>Cover des Albums</translation>
    </message>
    <message>
        <source>Cover not readable</source>
        <translation>Cover nicht lesbar</translation>
    </message>
    <message>
        <source>The stored picture is not one Quillon can show.</source>
        <translation>Das gespeicherte Bild kann Quillon nicht zeigen.</translation>
    </message>
    <message>
        <source>Not readable</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>Yours</source>
        <translation>Ihres</translation>
    </message>
    <message>
        <source>Stored now</source>
        <translation>Jetzt gespeichert</translation>
    </message>
    <message>
        <source>Quillon could not write %1: %2.</source>
        <translation>Quillon konnte %1 nicht schreiben: %2.</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>preparing the query</source>
        <translation>Vorbereiten der Abfrage</translation>
    </message>
    <message>
        <source>running the query</source>
        <translation>Ausführen der Abfrage</translation>
    </message>
    <message>
        <source>running the query again</source>
        <translation>erneutes Ausführen der Abfrage</translation>
    </message>
    <message>
        <source>running a statement</source>
        <translation>Ausführen einer Anweisung</translation>
    </message>
    <message>
        <source>reading a statement&apos;s results</source>
        <translation>Lesen der Ergebnisse einer Anweisung</translation>
    </message>
    <message>
        <source>describing the result</source>
        <translation>Beschreiben des Ergebnisses</translation>
    </message>
    <message>
        <source>fetching a row</source>
        <translation>Holen einer Zeile</translation>
    </message>
    <message>
        <source>fetching rows</source>
        <translation>Holen von Zeilen</translation>
    </message>
    <message>
        <source>reading the records</source>
        <translation>Lesen der Datensätze</translation>
    </message>
    <message>
        <source>reading the stored record</source>
        <translation>Lesen des gespeicherten Datensatzes</translation>
    </message>
    <message>
        <source>reading the table&apos;s key</source>
        <translation>Lesen des Tabellenschlüssels</translation>
    </message>
    <message>
        <source>reading a long value</source>
        <translation>Lesen eines langen Werts</translation>
    </message>
    <message>
        <source>sending a long value</source>
        <translation>Senden eines langen Werts</translation>
    </message>
    <message>
        <source>locking the record</source>
        <translation>Sperren des Datensatzes</translation>
    </message>
    <message>
        <source>writing the changes</source>
        <translation>Schreiben der Änderungen</translation>
    </message>
    <message>
        <source>storing the changes</source>
        <translation>Speichern der Änderungen</translation>
    </message>
    <message>
        <source>undoing the changes</source>
        <translation>Zurücknehmen der Änderungen</translation>
    </message>
    <message>
        <source>closing the query</source>
        <translation>Schließen der Abfrage</translation>
    </message>
    <message>
        <source>finding the albums</source>
        <translation>Suchen der Alben</translation>
    </message>
    <message>
        <source>The artist list was not read again: %1</source>
        <translation>Die Künstlerliste wurde nicht neu gelesen: %1</translation>
    </message>
    <message>
        <source>Another user has deleted the artist &quot;%1&quot;. The form still shows what it showed, with what you typed.</source>
        <translation>Ein anderer Benutzer hat den Künstler „%1“ gelöscht. Das Formular zeigt weiter, was es gezeigt hat, mit Ihren Eingaben.</translation>
    </message>
    <message>
        <source>Nothing was stored: the collection may be read here but not changed, and the form is read-only from now on.</source>
        <translation>Nichts wurde gespeichert: die Sammlung darf hier gelesen, aber nicht geändert werden, und das Formular ist ab jetzt schreibgeschützt.</translation>
    </message>
</context>
</TS>
