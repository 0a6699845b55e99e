<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Quillon</name>
    <message>
        <source>Cannot open database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orrin - Artists and Albums

Quillet


Quillon.Document
Quillet Document</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the entire document
Select All</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split the active window into panes
Split</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OVR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REC</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is no collection file %1.
New Collection in the data-source chooser makes one.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to open a table failed - there were no columns to retrieve were specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected column data types were returned from query.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to Update or Delete failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple rows were updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed, no current record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No rows were affected by the update or delete operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recordset is read-only</source>
        <translation>Die Datensatzgruppe ist schreibgeschützt</translation>
    </message>
    <message>
        <source>ODBC driver doesn&apos;t support the LongBinary data model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to load required component ODBC32.DLL failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ODBC driver does not support dynasets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ODBC static cursors required for snapshot support.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ODBC driver incompatible with these database classes (API_CONFORMANCE &gt;= SQL_OAC_LEVEL1 required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ODBC driver incompatible with these database classes (SQL_CONFORMANCE &gt;= SQL_OSC_MINIMUM required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to scroll past end or before beginning of data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynasets not supported by ODBC driver.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ODBC Level 2 compliant driver required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Positioned updates not supported by ODBC driver.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requested lock mode is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data truncated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error retrieving record.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A required ODBC entry point was not found.  Make sure ODBC is installed correctly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update or Delete failed.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillon cannot open %1: the SQLite driver takes no file whose path holds a semicolon (;).</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation>Sammlungs&amp;datei öffnen...</translation>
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
        <translation type="unfinished"></translation>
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
        <translation>Abbruch: warten, bis die Datenquelle %1 beendet</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The data source has not finished %1 yet.
Stop it and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data source has still not stopped.
Quit without waiting for it? What is not stored yet is lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create empty document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal application error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command failed.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Bitte geben Sie nicht mehr als %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>Please select a button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the text without the NUL character (code 0) it holds: a field cannot store it.</source>
        <translation type="unfinished"></translation>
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
</context>
</TS>
