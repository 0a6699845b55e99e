<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Quillon</name>
    <message>
        <source>Cannot open database.</source>
        <translation>Impossible d&apos;ouvrir la base de données.</translation>
    </message>
    <message>
        <source>Orrin - Artists and Albums

Quillet


Quillon.Document
Quillet Document</source>
        <translation>Orrin - Artistes et albums

Quillet


Quillon.Document
Document Quillet</translation>
    </message>
    <message>
        <source>Connect to Data Source</source>
        <translation>Se connecter à une source de données</translation>
    </message>
    <message>
        <source>Disconnect current connection</source>
        <translation>Fermer la connexion</translation>
    </message>
    <message>
        <source>Add a new Album record</source>
        <translation>Ajouter un nouvel album</translation>
    </message>
    <message>
        <source>Delete the album shown
Delete Album</source>
        <translation>Supprimer l&apos;album affiché
Supprimer l&apos;album</translation>
    </message>
    <message>
        <source>No albums</source>
        <translation>Aucun album</translation>
    </message>
    <message>
        <source>Album %1 of %2</source>
        <translation>Album %1 sur %2</translation>
    </message>
    <message>
        <source>Album %1 of at least %2</source>
        <translation>Album %1 sur au moins %2</translation>
    </message>
    <message>
        <source>Album number not known yet</source>
        <translation>Numéro de l&apos;album pas encore connu</translation>
    </message>
    <message>
        <source>New album</source>
        <translation>Nouvel album</translation>
    </message>
    <message>
        <source>Another user has deleted album %1 already.</source>
        <translation>Un autre utilisateur a déjà supprimé l&apos;album %1.</translation>
    </message>
    <message>
        <source>Delete album %1, &quot;%2&quot;? It cannot be brought back.</source>
        <translation>Supprimer l&apos;album %1, « %2 » ? Il ne pourra pas être récupéré.</translation>
    </message>
    <message>
        <source>Put the stored values back into the form and stop adding
Revert</source>
        <translation>Remettre les valeurs enregistrées dans le formulaire et abandonner l&apos;ajout
Rétablir</translation>
    </message>
    <message>
        <source>Brantor</source>
        <translation>Brantor</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Ouvrir ce document</translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation>Effacer la sélection
Effacer</translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation>Tout effacer
Tout effacer</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copier la sélection dans le presse-papiers
Copier</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Couper la sélection et la mettre dans le presse-papiers
Couper</translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation>Rechercher des albums par une partie du titre
Rechercher</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Insérer le contenu du presse-papiers
Coller</translation>
    </message>
    <message>
        <source>Repeat the last action
Repeat</source>
        <translation>Répéter la dernière action
Répéter</translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation>Remplacer un texte par un autre
Remplacer</translation>
    </message>
    <message>
        <source>Select the entire document
Select All</source>
        <translation>Sélectionner tout le document
Tout sélectionner</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Annuler la dernière action
Annuler</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Rétablir la dernière action annulée
Rétablir</translation>
    </message>
    <message>
        <source>Split the active window into panes
Split</source>
        <translation>Diviser la fenêtre active en volets
Diviser</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Afficher les informations sur le programme, la version et le copyright
À propos</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Quitter le programme
Quitter</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Passer au volet suivant de la fenêtre
Volet suivant</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Revenir au volet précédent de la fenêtre
Volet précédent</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>MAJ</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>DEFIL</translation>
    </message>
    <message>
        <source>OVR</source>
        <translation>RFP</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>ENR</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Afficher ou masquer la barre d&apos;outils
Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Afficher ou masquer la barre d&apos;état
Barre d&apos;état</translation>
    </message>
    <message>
        <source>Move to first record
First Record</source>
        <translation>Aller au premier enregistrement
Premier enregistrement</translation>
    </message>
    <message>
        <source>Move to final record
Last Record</source>
        <translation>Aller au dernier enregistrement
Dernier enregistrement</translation>
    </message>
    <message>
        <source>Move to next record
Next Record</source>
        <translation>Aller à l&apos;enregistrement suivant
Enregistrement suivant</translation>
    </message>
    <message>
        <source>Move to previous record
Previous Record</source>
        <translation>Aller à l&apos;enregistrement précédent
Enregistrement précédent</translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation>Modifier la taille de la fenêtre</translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation>Modifier la position de la fenêtre</translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation>Réduire la fenêtre en icône</translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation>Agrandir la fenêtre en plein écran</translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation>Passer à la fenêtre de document suivante</translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation>Passer à la fenêtre de document précédente</translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation>Fermer la fenêtre active ; propose d&apos;enregistrer les documents</translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation>Rendre à la fenêtre sa taille normale</translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation>Activer la liste des tâches</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>E&amp;xit	Ctrl+Q</source>
        <translation>&amp;Quitter	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Annuler	Ctrl+Z</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>Co&amp;uper	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Copier	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>C&amp;oller	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Rechercher...	Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>En&amp;registrement</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Delete Album...</source>
        <translation>&amp;Supprimer l&apos;album...</translation>
    </message>
    <message>
        <source>&amp;Revert	Esc</source>
        <translation>Ré&amp;tablir	Esc</translation>
    </message>
    <message>
        <source>Choose a picture file for the album&apos;s cover; stored with the album
Set Cover</source>
        <translation>Choisir une image pour la pochette de l&apos;album ; enregistrée avec l&apos;album
Choisir la pochette</translation>
    </message>
    <message>
        <source>Remove the album&apos;s cover; stored with the album
Remove Cover</source>
        <translation>Retirer la pochette de l&apos;album ; enregistré avec l&apos;album
Retirer la pochette</translation>
    </message>
    <message>
        <source>Add the table that holds album covers to this collection
Add Cover Table</source>
        <translation>Ajouter à cette collection la table des pochettes
Ajouter la table des pochettes</translation>
    </message>
    <message>
        <source>Add &amp;Cover Table</source>
        <translation>Ajouter la table des &amp;pochettes</translation>
    </message>
    <message>
        <source>Set &amp;Cover...</source>
        <translation>C&amp;hoisir la pochette...</translation>
    </message>
    <message>
        <source>Re&amp;move Cover</source>
        <translation>&amp;Retirer la pochette</translation>
    </message>
    <message>
        <source>&amp;First Record	Ctrl+Shift+PgUp</source>
        <translation>&amp;Premier enregistrement	Ctrl+Shift+PgUp</translation>
    </message>
    <message>
        <source>&amp;Previous Record	Ctrl+PgUp</source>
        <translation>Enregistrement pré&amp;cédent	Ctrl+PgUp</translation>
    </message>
    <message>
        <source>&amp;Next Record	Ctrl+PgDown</source>
        <translation>Enregistrement sui&amp;vant	Ctrl+PgDown</translation>
    </message>
    <message>
        <source>&amp;Last Record	Ctrl+Shift+PgDown</source>
        <translation>&amp;Dernier enregistrement	Ctrl+Shift+PgDown</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Barre d&apos;outils</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Barre d&apos;é&amp;tat</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>&amp;About Quillon...</source>
        <translation>À &amp;propos de Quillon...</translation>
    </message>
    <message>
        <source>About Quillon</source>
        <translation>À propos de Quillon</translation>
    </message>
    <message>
        <source>Quillon Version 1.0</source>
        <translation>Quillon version 1.0</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There is no collection file %1.
New Collection in the data-source chooser makes one.</source>
        <translation>Il n&apos;existe aucun fichier de collection %1.
Nouvelle collection, dans le choix de la source de données, en crée un.</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Connected to: %1 using: %2</source>
        <translation>Connecté à : %1 avec : %2</translation>
    </message>
    <message>
        <source>Browse and edit a music collection kept in an ODBC data source.
With no data source or file named, Quillon asks which to open.</source>
        <translation>Parcourir et modifier une collection de musique conservée dans une source de données ODBC.
Si aucune source de données ni aucun fichier n&apos;est nommé, Quillon demande lequel ouvrir.</translation>
    </message>
    <message>
        <source>Show this help and end.</source>
        <translation>Afficher cette aide et terminer.</translation>
    </message>
    <message>
        <source>Open the ODBC data source &lt;name&gt;.</source>
        <translation>Ouvrir la source de données ODBC &lt;name&gt;.</translation>
    </message>
    <message>
        <source>Connect with the ODBC connect string &lt;string&gt; (no password in it: Quillon asks for the login).</source>
        <translation>Se connecter avec la chaîne de connexion ODBC &lt;string&gt; (sans mot de passe : Quillon demande l&apos;identification).</translation>
    </message>
    <message>
        <source>An SQLite collection file to open.</source>
        <translation>Un fichier de collection SQLite à ouvrir.</translation>
    </message>
    <message>
        <source>Read-only: this login may read the collection but not change it</source>
        <translation>Lecture seule : cette connexion peut lire la collection mais pas la modifier</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(vide)</translation>
    </message>
    <message>
        <source>Someone else has changed album %1 (%2) since it was shown here.</source>
        <translation>Quelqu&apos;un d&apos;autre a modifié l&apos;album %1 (%2) depuis qu&apos;il est affiché ici.</translation>
    </message>
    <message>
        <source>%1: yours %2, stored now %3</source>
        <translation>%1 : votre valeur %2, enregistrée maintenant %3</translation>
    </message>
    <message>
        <source>Keep Mine stores your values over theirs. Take Stored puts theirs into the form and stores your other changes. Go On Editing stores nothing yet.</source>
        <translation>« Garder les miennes » enregistre vos valeurs à la place des leurs. « Prendre les enregistrées » met les leurs dans le formulaire et enregistre vos autres modifications. « Continuer la saisie » n&apos;enregistre rien pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Keep Mine</source>
        <translation>Garder les miennes</translation>
    </message>
    <message>
        <source>Take Stored</source>
        <translation>Prendre les enregistrées</translation>
    </message>
    <message>
        <source>Go On Editing</source>
        <translation>Continuer la saisie</translation>
    </message>
    <message>
        <source>Someone else has deleted album %1 while it was shown here.

Store Again stores what the form holds as a new album. Give Up drops your changes.</source>
        <translation>Quelqu&apos;un d&apos;autre a supprimé l&apos;album %1 pendant qu&apos;il était affiché ici.

« Enregistrer à nouveau » enregistre le contenu du formulaire comme nouvel album. « Abandonner » renonce à vos modifications.</translation>
    </message>
    <message>
        <source>Store Again</source>
        <translation>Enregistrer à nouveau</translation>
    </message>
    <message>
        <source>Give Up</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>The album %1 is no longer in the collection. What the form held stays in it as a new album: a record command stores it, Revert gives it up.</source>
        <translation>L&apos;album %1 n&apos;est plus dans la collection. Le contenu du formulaire y reste comme nouvel album : une commande du menu Enregistrement l&apos;enregistre, Rétablir y renonce.</translation>
    </message>
    <message>
        <source>Artist ID</source>
        <translation>ID de l&apos;artiste</translation>
    </message>
    <message>
        <source>Album ID</source>
        <translation>ID de l&apos;album</translation>
    </message>
    <message>
        <source>Album Counter</source>
        <translation>Compteur</translation>
    </message>
    <message>
        <source>Group ID</source>
        <translation>ID du groupe</translation>
    </message>
    <message>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <source>Album Title</source>
        <translation>Titre de l&apos;album</translation>
    </message>
    <message>
        <source>Label Company</source>
        <translation>Maison de disques</translation>
    </message>
    <message>
        <source>Year Released</source>
        <translation>Année de sortie</translation>
    </message>
    <message>
        <source>Album Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Music Type</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Attempt to connect to datasource failed</source>
        <translation>La connexion à la source de données a échoué</translation>
    </message>
    <message>
        <source>Recordset supports forward movement only.</source>
        <translation>Le jeu d&apos;enregistrements ne permet d&apos;avancer que vers l&apos;avant.</translation>
    </message>
    <message>
        <source>Attempt to open a table failed - there were no columns to retrieve were specified.</source>
        <translation>L&apos;ouverture d&apos;une table a échoué : aucune colonne à lire n&apos;était indiquée.</translation>
    </message>
    <message>
        <source>Unexpected column data types were returned from query.</source>
        <translation>La requête a renvoyé des types de colonnes inattendus.</translation>
    </message>
    <message>
        <source>Attempt to Update or Delete failed.</source>
        <translation>La modification ou la suppression a échoué.</translation>
    </message>
    <message>
        <source>Multiple rows were updated.</source>
        <translation>Plusieurs lignes ont été modifiées.</translation>
    </message>
    <message>
        <source>Operation failed, no current record.</source>
        <translation>L&apos;opération a échoué : aucun enregistrement courant.</translation>
    </message>
    <message>
        <source>No rows were affected by the update or delete operation.</source>
        <translation>La modification ou la suppression n&apos;a touché aucune ligne.</translation>
    </message>
    <message>
        <source>Recordset is read-only</source>
        <translation>Le jeu d&apos;enregistrements est en lecture seule</translation>
    </message>
    <message>
        <source>ODBC driver doesn&apos;t support the LongBinary data model.</source>
        <translation>Le pilote ODBC ne prend pas en charge le modèle de données LongBinary.</translation>
    </message>
    <message>
        <source>Attempt to load required component ODBC32.DLL failed.</source>
        <translation>Le chargement du composant requis ODBC32.DLL a échoué.</translation>
    </message>
    <message>
        <source>ODBC driver does not support dynasets.</source>
        <translation>Le pilote ODBC ne prend pas en charge les feuilles de réponse dynamiques (dynasets).</translation>
    </message>
    <message>
        <source>ODBC static cursors required for snapshot support.</source>
        <translation>Les curseurs statiques ODBC sont requis pour les instantanés.</translation>
    </message>
    <message>
        <source>ODBC driver incompatible with these database classes (API_CONFORMANCE &gt;= SQL_OAC_LEVEL1 required).</source>
        <translation>Le pilote ODBC est incompatible avec ces classes de base de données (API_CONFORMANCE &gt;= SQL_OAC_LEVEL1 requis).</translation>
    </message>
    <message>
        <source>ODBC driver incompatible with these database classes (SQL_CONFORMANCE &gt;= SQL_OSC_MINIMUM required).</source>
        <translation>Le pilote ODBC est incompatible avec ces classes de base de données (SQL_CONFORMANCE &gt;= SQL_OSC_MINIMUM requis).</translation>
    </message>
    <message>
        <source>Attempt to scroll past end or before beginning of data.</source>
        <translation>Tentative de défilement au-delà de la fin ou avant le début des données.</translation>
    </message>
    <message>
        <source>Dynasets not supported by ODBC driver.</source>
        <translation>Les feuilles de réponse dynamiques (dynasets) ne sont pas prises en charge par le pilote ODBC.</translation>
    </message>
    <message>
        <source>ODBC Level 2 compliant driver required.</source>
        <translation>Un pilote conforme au niveau 2 d&apos;ODBC est requis.</translation>
    </message>
    <message>
        <source>Positioned updates not supported by ODBC driver.</source>
        <translation>Les modifications positionnées ne sont pas prises en charge par le pilote ODBC.</translation>
    </message>
    <message>
        <source>Requested lock mode is not supported.</source>
        <translation>Le mode de verrouillage demandé n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>Data truncated.</source>
        <translation>Données tronquées.</translation>
    </message>
    <message>
        <source>Error retrieving record.</source>
        <translation>Erreur lors de la lecture de l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>A required ODBC entry point was not found.  Make sure ODBC is installed correctly.</source>
        <translation>Un point d&apos;entrée ODBC requis est introuvable. Vérifiez qu&apos;ODBC est correctement installé.</translation>
    </message>
    <message>
        <source>Update or Delete failed.</source>
        <translation>Échec de la modification ou de la suppression.</translation>
    </message>
    <message>
        <source>Another user changed or deleted this album since it was read. Nothing was written: your changes are still in the form.</source>
        <translation>Un autre utilisateur a modifié ou supprimé cet album depuis sa lecture. Rien n&apos;a été écrit : vos modifications sont toujours dans le formulaire.</translation>
    </message>
    <message>
        <source>The operation was cancelled before the data source finished it.</source>
        <translation>L&apos;opération a été annulée avant que la source de données ne l&apos;ait terminée.</translation>
    </message>
    <message>
        <source>The data source did not answer within the time limit; the operation was cancelled.</source>
        <translation>La source de données n&apos;a pas répondu dans le délai imparti ; l&apos;opération a été annulée.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Collections (*.db *.sqlite *.sqlite3);;All files (*)</source>
        <translation>Collections (*.db *.sqlite *.sqlite3);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Quillon cannot open %1: the SQLite driver takes no file whose path holds a semicolon (;).</source>
        <translation>Quillon ne peut pas ouvrir %1 : le pilote SQLite n&apos;accepte aucun fichier dont le chemin contient un point-virgule (;).</translation>
    </message>
    <message>
        <source>Open Collection File</source>
        <translation>Ouvrir un fichier de collection</translation>
    </message>
    <message>
        <source>New Collection</source>
        <translation>Nouvelle collection</translation>
    </message>
    <message>
        <source>%1 already exists. A new collection needs a file name of its own.</source>
        <translation>%1 existe déjà. Une nouvelle collection a besoin d&apos;un nom de fichier à elle.</translation>
    </message>
    <message>
        <source>Put the sample albums into the new collection?</source>
        <translation>Mettre les albums d&apos;exemple dans la nouvelle collection ?</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Choisir une source de données</translation>
    </message>
    <message>
        <source>&amp;Data sources:</source>
        <translation>&amp;Sources de données :</translation>
    </message>
    <message>
        <source>Data sources</source>
        <translation>Sources de données</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Pilote</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Open Collection &amp;File...</source>
        <translation>Ouvrir un &amp;fichier de collection...</translation>
    </message>
    <message>
        <source>&amp;New Collection...</source>
        <translation>&amp;Nouvelle collection...</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d&apos;&amp;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Afficher</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Waiting for the data source: %1</source>
        <translation>Attente de la source de données : %1</translation>
    </message>
    <message>
        <source>(Esc cancels)</source>
        <translation>(Échap annule)</translation>
    </message>
    <message>
        <source>The user name or password was not accepted. Try again.</source>
        <translation>Le nom d&apos;utilisateur ou le mot de passe n&apos;a pas été accepté. Réessayez.</translation>
    </message>
    <message>
        <source>The data source asks for a login: enter your user name and password.</source>
        <translation>La source de données demande une connexion : saisissez votre nom d&apos;utilisateur et votre mot de passe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; asks for a login: enter your user name and password.</source>
        <translation>« %1 » demande une connexion : saisissez votre nom d&apos;utilisateur et votre mot de passe.</translation>
    </message>
    <message>
        <source>Cancelling: waiting for the data source to stop %1</source>
        <translation>Annulation : attente de l&apos;arrêt de la source de données (%1)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The data source has not finished %1 yet.
Stop it and quit?</source>
        <translation>La source de données n&apos;a pas encore terminé (%1).
L&apos;arrêter et quitter ?</translation>
    </message>
    <message>
        <source>The data source has still not stopped.
Quit without waiting for it? What is not stored yet is lost.</source>
        <translation>La source de données ne s&apos;est toujours pas arrêtée.
Quitter sans l&apos;attendre ? Ce qui n&apos;est pas encore enregistré sera perdu.</translation>
    </message>
    <message>
        <source>Failed to create empty document.</source>
        <translation>Impossible de créer un document vide.</translation>
    </message>
    <message>
        <source>Internal application error.</source>
        <translation>Erreur interne de l&apos;application.</translation>
    </message>
    <message>
        <source>Command failed.</source>
        <translation>La commande a échoué.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Veuillez saisir un nombre entier.</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Veuillez saisir un nombre.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Veuillez saisir un nombre entier compris entre %1 et %2.</translation>
    </message>
    <message>
        <source>Please enter a number between %1 and %2.</source>
        <translation>Veuillez saisir un nombre entre %1 et %2.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Veuillez saisir au plus %1 caractères.</translation>
    </message>
    <message>
        <source>Please select a button.</source>
        <translation>Veuillez choisir un bouton.</translation>
    </message>
    <message>
        <source>Please enter an integer between 0 and 255.</source>
        <translation>Veuillez saisir un nombre entier entre 0 et 255.</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Veuillez saisir un nombre entier positif.</translation>
    </message>
    <message>
        <source>Please enter the text without the NUL character (code 0) it holds: a field cannot store it.</source>
        <translation>Veuillez saisir le texte sans le caractère NUL (code 0) qu&apos;il contient : un champ ne peut pas l&apos;enregistrer.</translation>
    </message>
    <message>
        <source>%1: stored now %2</source>
        <translation>%1 : enregistrée maintenant %2</translation>
    </message>
    <message>
        <source>Delete anyway?</source>
        <translation>Supprimer quand même ?</translation>
    </message>
    <message>
        <source>Delete Anyway</source>
        <translation>Supprimer quand même</translation>
    </message>
    <message>
        <source>Keep the Album</source>
        <translation>Garder l&apos;album</translation>
    </message>
    <message>
        <source>Read-only: Quillon may read this collection file but not change it</source>
        <translation>Lecture seule : Quillon peut lire ce fichier de collection mais pas le modifier</translation>
    </message>
    <message>
        <source>Find Albums and Artists</source>
        <translation>Rechercher des albums et des artistes</translation>
    </message>
    <message>
        <source>Album &amp;title or artist&apos;s name contains:</source>
        <translation>Le &amp;titre de l&apos;album ou le nom de l&apos;artiste contient :</translation>
    </message>
    <message>
        <source>Album Title
Artist
Album ID
Found in</source>
        <translation>Titre de l&apos;album
Artiste
ID de l&apos;album
Trouvé dans</translation>
    </message>
    <message>
        <source>No album title or artist&apos;s name contains &quot;%1&quot;.</source>
        <translation>Aucun titre d&apos;album ni nom d&apos;artiste ne contient « %1 ».</translation>
    </message>
    <message>
        <source>artist&apos;s name</source>
        <translation>nom de l&apos;artiste</translation>
    </message>
    <message>
        <source>album title</source>
        <translation>titre de l&apos;album</translation>
    </message>
    <message>
        <source>Store the changes or the new album and stay on it
Store</source>
        <translation>Enregistrer les modifications ou le nouvel album et y rester
Enregistrer</translation>
    </message>
    <message>
        <source>Show an album of the artist by its number
Go To Album</source>
        <translation>Afficher un album de l&apos;artiste par son numéro
Aller à l&apos;album</translation>
    </message>
    <message>
        <source>Add an artist to the collection
New Artist</source>
        <translation>Ajouter un artiste à la collection
Nouvel artiste</translation>
    </message>
    <message>
        <source>Change the names of the artist shown
Rename Artist</source>
        <translation>Changer les noms de l&apos;artiste affiché
Renommer l&apos;artiste</translation>
    </message>
    <message>
        <source>Delete the artist shown, with its albums
Delete Artist</source>
        <translation>Supprimer l&apos;artiste affiché, avec ses albums
Supprimer l&apos;artiste</translation>
    </message>
    <message>
        <source>No artists yet: Artist &gt; New Artist... begins one</source>
        <translation>Aucun artiste pour l&apos;instant : Artiste &gt; Nouvel artiste... en crée un</translation>
    </message>
    <message>
        <source>&amp;Store	Ctrl+S</source>
        <translation>&amp;Enregistrer	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Go To Album...	Ctrl+G</source>
        <translation>A&amp;ller à l&apos;album...	Ctrl+G</translation>
    </message>
    <message>
        <source>&amp;Artist</source>
        <translation>Ar&amp;tiste</translation>
    </message>
    <message>
        <source>&amp;New Artist...</source>
        <translation>&amp;Nouvel artiste...</translation>
    </message>
    <message>
        <source>&amp;Rename Artist...</source>
        <translation>&amp;Renommer l&apos;artiste...</translation>
    </message>
    <message>
        <source>&amp;Delete Artist...</source>
        <translation>&amp;Supprimer l&apos;artiste...</translation>
    </message>
    <message>
        <source>Add the albums of a folder of music files, read from their tags</source>
        <translation>Ajouter les albums d&apos;un dossier de fichiers musicaux, lus dans leurs étiquettes</translation>
    </message>
    <message>
        <source>Add the artists and albums of a CSV file</source>
        <translation>Ajouter les artistes et les albums d&apos;un fichier CSV</translation>
    </message>
    <message>
        <source>Write the whole collection to a CSV file, one row per album</source>
        <translation>Écrire toute la collection dans un fichier CSV, une ligne par album</translation>
    </message>
    <message>
        <source>Import &amp;Music Folder...</source>
        <translation>Importer un dossier de &amp;musique...</translation>
    </message>
    <message>
        <source>&amp;Import CSV...</source>
        <translation>&amp;Importer un CSV...</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Exporter en CSV...</translation>
    </message>
    <message>
        <source>Undo &amp;Store</source>
        <translation>Annuler l&apos;&amp;enregistrement</translation>
    </message>
    <message>
        <source>Redo St&amp;ore</source>
        <translation>Rétablir l&apos;enre&amp;gistrement</translation>
    </message>
    <message>
        <source>Take back the last album change stored this session
Undo Store</source>
        <translation>Annuler la dernière modification d&apos;album enregistrée pendant cette session
Annuler l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Store again the album change last taken back
Redo Store</source>
        <translation>Enregistrer à nouveau la dernière modification d&apos;album annulée
Rétablir l&apos;enregistrement</translation>
    </message>
    <message>
        <source>&amp;First name:</source>
        <translation>&amp;Prénom :</translation>
    </message>
    <message>
        <source>&amp;Last name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>Type a first name, a last name or both.</source>
        <translation>Saisissez un prénom, un nom ou les deux.</translation>
    </message>
    <message>
        <source>%1 album</source>
        <translation>%1 album</translation>
    </message>
    <message>
        <source>%1 albums</source>
        <translation>%1 albums</translation>
    </message>
    <message>
        <source>New Artist</source>
        <translation>Nouvel artiste</translation>
    </message>
    <message>
        <source>The new artist&apos;s names (one of them may stay empty):</source>
        <translation>Les noms du nouvel artiste (l&apos;un des deux peut rester vide) :</translation>
    </message>
    <message>
        <source>Another user has deleted this artist already.</source>
        <translation>Un autre utilisateur a déjà supprimé cet artiste.</translation>
    </message>
    <message>
        <source>Rename Artist</source>
        <translation>Renommer l&apos;artiste</translation>
    </message>
    <message>
        <source>New names for %1:</source>
        <translation>Nouveaux noms pour %1 :</translation>
    </message>
    <message>
        <source>Another user has deleted this artist while you renamed it.</source>
        <translation>Un autre utilisateur a supprimé cet artiste pendant que vous le renommiez.</translation>
    </message>
    <message>
        <source>Someone else has renamed this artist to %1 since it was read here.

Keep Mine stores %2 over their names. Take Stored keeps theirs.</source>
        <translation>Quelqu&apos;un d&apos;autre a renommé cet artiste en %1 depuis sa lecture ici.

« Garder les miennes » enregistre %2 à la place de leurs noms. « Prendre les enregistrées » garde les leurs.</translation>
    </message>
    <message>
        <source>Delete the artist %1? The artist has no albums. It cannot be brought back.</source>
        <translation>Supprimer l&apos;artiste %1 ? L&apos;artiste n&apos;a aucun album. Il ne pourra pas être récupéré.</translation>
    </message>
    <message>
        <source>Delete the artist %1 and the %2 of the artist? They cannot be brought back.</source>
        <translation>Supprimer l&apos;artiste %1 et ses %2 ? Ils ne pourront pas être récupérés.</translation>
    </message>
    <message>
        <source>All %1 of %2 are deleted with the artist, for good.</source>
        <translation>Les %1 de %2 sont supprimés avec l&apos;artiste, définitivement.</translation>
    </message>
    <message>
        <source>Delete the Artist and %1</source>
        <translation>Supprimer l&apos;artiste et %1</translation>
    </message>
    <message>
        <source>Keep Them</source>
        <translation>Les garder</translation>
    </message>
    <message>
        <source>Another user has added or deleted albums of %1 meanwhile. Nothing was deleted.</source>
        <translation>Un autre utilisateur a entre-temps ajouté ou supprimé des albums de %1. Rien n&apos;a été supprimé.</translation>
    </message>
    <message>
        <source>This data source cannot delete an artist and its albums in one transaction, so nothing was deleted. Delete the albums first.</source>
        <translation>Cette source de données ne peut pas supprimer un artiste et ses albums en une seule transaction : rien n&apos;a donc été supprimé. Supprimez d&apos;abord les albums.</translation>
    </message>
    <message>
        <source>Nothing was stored: the collection may be read here but not changed, and the form is read-only from now on. What you typed stays in its fields until you move to another album.</source>
        <translation>Rien n&apos;a été enregistré : la collection peut être lue ici mais pas modifiée, et le formulaire est désormais en lecture seule. Ce que vous avez saisi reste dans ses champs jusqu&apos;à ce que vous passiez à un autre album.</translation>
    </message>
    <message>
        <source>No cover</source>
        <translation>Aucune pochette</translation>
    </message>
    <message>
        <source>This collection has no table for covers. File, Add Cover Table adds one, for a login that may change the collection.</source>
        <translation>Cette collection n&apos;a pas de table pour les pochettes. Fichier, Ajouter la table des pochettes en ajoute une, pour une connexion qui peut modifier la collection.</translation>
    </message>
    <message>
        <source>Cover not read</source>
        <translation>Pochette non lue</translation>
    </message>
    <message>
        <source>Someone else has removed the cover of album %1 since it was shown here.</source>
        <translation>Quelqu&apos;un d&apos;autre a retiré la pochette de l&apos;album %1 depuis son affichage ici.</translation>
    </message>
    <message>
        <source>Someone else has changed the cover of album %1 since it was shown here.</source>
        <translation>Quelqu&apos;un d&apos;autre a changé la pochette de l&apos;album %1 depuis son affichage ici.</translation>
    </message>
    <message>
        <source>Someone else has set the cover of album %1 since it was shown here.</source>
        <translation>Quelqu&apos;un d&apos;autre a choisi une pochette pour l&apos;album %1 depuis son affichage ici.</translation>
    </message>
    <message>
        <source>Keep Mine stores your cover removal over theirs. Take Stored shows theirs and drops yours. Go On Editing stores nothing yet.</source>
        <translation>« Garder les miennes » enregistre le retrait de votre pochette à la place de la leur. « Prendre les enregistrées » montre la leur et abandonne la vôtre. « Continuer la saisie » n&apos;enregistre rien pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Keep Mine stores your cover over theirs. Take Stored shows theirs and drops yours. Go On Editing stores nothing yet.</source>
        <translation>« Garder les miennes » enregistre votre pochette à la place de la leur. « Prendre les enregistrées » montre la leur et abandonne la vôtre. « Continuer la saisie » n&apos;enregistre rien pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Go To Album</source>
        <translation>Aller à l&apos;album</translation>
    </message>
    <message>
        <source>Which album, from 1 to %1?</source>
        <translation>Quel album, de 1 à %1 ?</translation>
    </message>
    <message>
        <source>Which album? The artist has at least %1.</source>
        <translation>Quel album ? L&apos;artiste en a au moins %1.</translation>
    </message>
    <message>
        <source>Album &amp;number:</source>
        <translation>&amp;Numéro de l&apos;album :</translation>
    </message>
    <message>
        <source>Type the album&apos;s number.</source>
        <translation>Saisissez le numéro de l&apos;album.</translation>
    </message>
    <message>
        <source>Type a whole number from 1 on.</source>
        <translation>Saisissez un nombre entier à partir de 1.</translation>
    </message>
    <message>
        <source>The artist has %1 albums.</source>
        <translation>L&apos;artiste a %1 albums.</translation>
    </message>
    <message>
        <source>The artist has %1 albums: the last is shown.</source>
        <translation>L&apos;artiste a %1 albums : le dernier est affiché.</translation>
    </message>
    <message>
        <source>Changed by another user: stored now %1</source>
        <translation>Modifié par un autre utilisateur : enregistré maintenant %1</translation>
    </message>
    <message>
        <source>%1 changed by another user</source>
        <translation>%1 modifié par un autre utilisateur</translation>
    </message>
    <message>
        <source>Someone else has just changed album %1 (%2) where you are typing.</source>
        <translation>Quelqu&apos;un d&apos;autre vient de modifier l&apos;album %1 (%2) là où vous saisissez.</translation>
    </message>
    <message>
        <source>Keep Mine keeps what you typed; the next store writes it over theirs. Take Stored puts theirs into the form and keeps your other typing. Go On Editing changes nothing now; the store will ask again.</source>
        <translation>« Garder les miennes » garde ce que vous avez saisi ; le prochain enregistrement l&apos;écrit à la place de leurs valeurs. « Prendre les enregistrées » met les leurs dans le formulaire et garde vos autres saisies. « Continuer la saisie » ne change rien maintenant ; l&apos;enregistrement redemandera.</translation>
    </message>
    <message>
        <source>Store of %1 %2</source>
        <translation>enregistrement de %1 %2</translation>
    </message>
    <message>
        <source>Store of new album %1</source>
        <translation>enregistrement du nouvel album %1</translation>
    </message>
    <message>
        <source>Delete of album %1</source>
        <translation>suppression de l&apos;album %1</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler : %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir : %1</translation>
    </message>
    <message>
        <source>%1: yours then %2, stored now %3</source>
        <translation>%1 : votre valeur d&apos;alors %2, enregistrée maintenant %3</translation>
    </message>
    <message>
        <source>Someone else has changed album %1 since this change was stored:
%2

Go On writes over their values. Keep Stored leaves the album as it is now.</source>
        <translation>Quelqu&apos;un d&apos;autre a modifié l&apos;album %1 depuis l&apos;enregistrement de cette modification :
%2

« Continuer » écrit à la place de leurs valeurs. « Garder tel quel » laisse l&apos;album tel qu&apos;il est maintenant.</translation>
    </message>
    <message>
        <source>Go On</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Keep Stored</source>
        <translation>Garder tel quel</translation>
    </message>
    <message>
        <source>Album %1 is no longer in the collection: another user deleted it or changed its id. Nothing was written.</source>
        <translation>L&apos;album %1 n&apos;est plus dans la collection : un autre utilisateur l&apos;a supprimé ou a changé son identifiant. Rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>%1 cut to %2 characters</source>
        <translation>%1 réduit à %2 caractères</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a whole number from %3 to %4</source>
        <translation>%1 « %2 » n&apos;est pas un nombre entier de %3 à %4</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>ligne %1 : </translation>
    </message>
    <message>
        <source>an album needs its AlbumID</source>
        <translation>un album a besoin de son AlbumID</translation>
    </message>
    <message>
        <source>the AlbumID is longer than 255 characters</source>
        <translation>l&apos;AlbumID dépasse 255 caractères</translation>
    </message>
    <message>
        <source>YearReleased &quot;%1&quot; is not a date such as 1966-04-18</source>
        <translation>YearReleased « %1 » n&apos;est pas une date comme 1966-04-18</translation>
    </message>
    <message>
        <source>line 1: the column &quot;%1&quot; is none of the collection&apos;s; it was left out</source>
        <translation>ligne 1 : la colonne « %1 » n&apos;est pas une colonne de la collection ; elle a été laissée de côté</translation>
    </message>
    <message>
        <source>The column %1 is named twice in the header.</source>
        <translation>La colonne %1 est nommée deux fois dans l&apos;en-tête.</translation>
    </message>
    <message>
        <source>The first line names none of the collection&apos;s columns (ArtistID, FirstName, LastName, AlbumID, AlbumTitle, ...).</source>
        <translation>La première ligne ne nomme aucune des colonnes de la collection (ArtistID, FirstName, LastName, AlbumID, AlbumTitle, ...).</translation>
    </message>
    <message>
        <source>The file cannot be read as CSV: %1.</source>
        <translation>Le fichier ne peut pas être lu comme CSV : %1.</translation>
    </message>
    <message>
        <source>The file is empty: it has no header naming the columns.</source>
        <translation>Le fichier est vide : il n&apos;a pas d&apos;en-tête nommant les colonnes.</translation>
    </message>
    <message>
        <source>it has %1 fields where the header has %2</source>
        <translation>elle a %1 champs là où l&apos;en-tête en a %2</translation>
    </message>
    <message>
        <source>it holds bytes that are not UTF-8 text</source>
        <translation>elle contient des octets qui ne sont pas du texte UTF-8</translation>
    </message>
    <message>
        <source>an album needs its artist (its ArtistID or names)</source>
        <translation>un album a besoin de son artiste (son ArtistID ou ses noms)</translation>
    </message>
    <message>
        <source>%1; the row was left out</source>
        <translation>%1 ; la ligne a été laissée de côté</translation>
    </message>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>ligne %1 : un champ entre guillemets n&apos;est pas fermé</translation>
    </message>
    <message>
        <source>line %1: text after a closing quote</source>
        <translation>ligne %1 : du texte après un guillemet fermant</translation>
    </message>
    <message>
        <source>%1: the %2 was cut to %3 characters</source>
        <translation>%1 : champ « %2 » réduit à %3 caractères</translation>
    </message>
    <message>
        <source>not a music file TagLib can read</source>
        <translation>pas un fichier musical que TagLib sait lire</translation>
    </message>
    <message>
        <source>no album title in its tags</source>
        <translation>aucun titre d&apos;album dans ses étiquettes</translation>
    </message>
    <message>
        <source>no artist or album artist in its tags</source>
        <translation>aucun artiste ni artiste de l&apos;album dans ses étiquettes</translation>
    </message>
    <message>
        <source>label</source>
        <translation>maison de disques</translation>
    </message>
    <message>
        <source>genre</source>
        <translation>genre</translation>
    </message>
    <message>
        <source>Passed over, %1: %2</source>
        <translation>Ignorés, %1 : %2</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 fichier</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>a folder that cannot be read (%1)</source>
        <translation>un dossier illisible (%1)</translation>
    </message>
    <message>
        <source>a link back to a folder read already</source>
        <translation>un lien vers un dossier déjà lu</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>illisible (%1)</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>pas un fichier</translation>
    </message>
    <message>
        <source>not a music file by its name</source>
        <translation>pas un fichier musical d&apos;après son nom</translation>
    </message>
    <message>
        <source>empty (0 bytes)</source>
        <translation>vide (0 octet)</translation>
    </message>
    <message>
        <source>The data source did not take the albums.</source>
        <translation>La source de données n&apos;a pas accepté les albums.</translation>
    </message>
    <message>
        <source>Another user stored an artist under ArtistID %1 meanwhile. Import again: the next import finds the albums stored so far and adds the rest.</source>
        <translation>Un autre utilisateur a entre-temps enregistré un artiste sous l&apos;ArtistID %1. Importez à nouveau : la prochaine importation trouve les albums déjà enregistrés et ajoute le reste.</translation>
    </message>
    <message>
        <source>%1: its cover was left out: %2</source>
        <translation>%1 : sa pochette a été laissée de côté : %2</translation>
    </message>
    <message>
        <source>%1 is not a Quillon collection: it holds no Artist and Album tables.
Quillon left it as it was.</source>
        <translation>%1 n&apos;est pas une collection Quillon : il ne contient pas de tables Artist et Album.
Quillon l&apos;a laissé tel quel.</translation>
    </message>
    <message>
        <source>Try &apos;quillon --help&apos; for more.</source>
        <translation>Essayez « quillon --help » pour en savoir plus.</translation>
    </message>
    <message>
        <source>a password on the command line is refused: every user of this computer can read it in the process list, and it stays in the shell&apos;s history. Leave PWD out of %1; Quillon asks for the login when it connects.</source>
        <translation>un mot de passe sur la ligne de commande est refusé : tout utilisateur de cet ordinateur peut le lire dans la liste des processus, et il reste dans l&apos;historique du shell. Retirez PWD de %1 ; Quillon demande l&apos;identification à la connexion.</translation>
    </message>
    <message>
        <source>Once connected, read the music files under &lt;folder&gt; and add their albums (what will be added is shown first).</source>
        <translation>Une fois connecté, lire les fichiers musicaux sous &lt;folder&gt; et ajouter leurs albums (ce qui sera ajouté est d&apos;abord affiché).</translation>
    </message>
    <message>
        <source>name one data source, connect string or file, not several</source>
        <translation>nommez une seule source de données, chaîne de connexion ou un seul fichier, pas plusieurs</translation>
    </message>
    <message>
        <source>--import-folder needs a folder</source>
        <translation>--import-folder demande un dossier</translation>
    </message>
    <message>
        <source>--dsn needs a data source name</source>
        <translation>--dsn demande un nom de source de données</translation>
    </message>
    <message>
        <source>the data source&apos;s name</source>
        <translation>le nom de la source de données</translation>
    </message>
    <message>
        <source>the connect string</source>
        <translation>la chaîne de connexion</translation>
    </message>
    <message>
        <source>cannot open %1: the SQLite driver takes no file whose path holds a semicolon (;)</source>
        <translation>impossible d&apos;ouvrir %1 : le pilote SQLite n&apos;accepte aucun fichier dont le chemin contient un point-virgule (;)</translation>
    </message>
    <message>
        <source>the collection driver did not connect</source>
        <translation>le pilote de la collection ne s&apos;est pas connecté</translation>
    </message>
    <message>
        <source>Quillon cannot make a file in %1.</source>
        <translation>Quillon ne peut pas créer de fichier dans %1.</translation>
    </message>
    <message>
        <source>Quillon could not make the collection %1:
%2</source>
        <translation>Quillon n&apos;a pas pu créer la collection %1 :
%2</translation>
    </message>
    <message>
        <source>Quillon could not make the collection %1: %2.</source>
        <translation>Quillon n&apos;a pas pu créer la collection %1 : %2.</translation>
    </message>
    <message>
        <source>Quillon could not move the new collection to %1.</source>
        <translation>Quillon n&apos;a pas pu déplacer la nouvelle collection vers %1.</translation>
    </message>
    <message>
        <source>Quillon knows no cover table for this kind of data source. A table AlbumCover made as in data/covers.sql, with the data source&apos;s own long binary type, will do.</source>
        <translation>Quillon ne connaît pas de table des pochettes pour ce type de source de données. Une table AlbumCover créée comme dans data/covers.sql, avec le type binaire long propre à la source de données, fera l&apos;affaire.</translation>
    </message>
    <message>
        <source>Quillon could not add the cover table:</source>
        <translation>Quillon n&apos;a pas pu ajouter la table des pochettes :</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1 artist</source>
        <translation>%1 artiste</translation>
    </message>
    <message>
        <source>%1 artists</source>
        <translation>%1 artistes</translation>
    </message>
    <message>
        <source>album</source>
        <translation>album</translation>
    </message>
    <message>
        <source>album %1</source>
        <translation>album %1</translation>
    </message>
    <message>
        <source>In the collection already: %1</source>
        <translation>Déjà dans la collection : %1</translation>
    </message>
    <message>
        <source>its picture could not be read again</source>
        <translation>son image n&apos;a pas pu être relue</translation>
    </message>
    <message>
        <source>%1 (%2) and %3</source>
        <translation>%1 (%2) et %3</translation>
    </message>
    <message>
        <source>%1 with its cover</source>
        <translation>%1 avec sa pochette</translation>
    </message>
    <message>
        <source>%1 of them with their covers</source>
        <translation>dont %1 avec leur pochette</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>The data source refused a write:
%1
%2 were stored before it; the albums of the step it met were not, and every album is either whole in the collection or not there at all.</source>
        <translation>La source de données a refusé une écriture :
%1
%2 ont été enregistrés avant ; les albums de l&apos;étape concernée ne l&apos;ont pas été, et chaque album est soit entier dans la collection, soit absent.</translation>
    </message>
    <message>
        <source>Stopped: %1 were stored; nothing after them was written.</source>
        <translation>Arrêté : %1 ont été enregistrés ; rien n&apos;a été écrit après eux.</translation>
    </message>
    <message>
        <source>%1 were stored.</source>
        <translation>%1 ont été enregistrés.</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Importer %1</translation>
    </message>
    <message>
        <source>Left alone or left out:</source>
        <translation>Laissés tels quels ou de côté :</translation>
    </message>
    <message>
        <source>In the collection already, and left alone: %1, %2.</source>
        <translation>Déjà dans la collection, et laissés tels quels : %1, %2.</translation>
    </message>
    <message>
        <source>%1 brings nothing the collection does not hold.</source>
        <translation>%1 n&apos;apporte rien que la collection n&apos;ait déjà.</translation>
    </message>
    <message>
        <source>To add: %1, %2.</source>
        <translation>À ajouter : %1, %2.</translation>
    </message>
    <message>
        <source>%1 album brings its cover, which this collection has no table for: they are left out (File, Add Cover Table adds it).</source>
        <translation>%1 album apporte sa pochette, pour laquelle cette collection n&apos;a pas de table : elle est laissée de côté (Fichier, Ajouter la table des pochettes l&apos;ajoute).</translation>
    </message>
    <message>
        <source>%1 albums bring their covers, which this collection has no table for: they are left out (File, Add Cover Table adds it).</source>
        <translation>%1 albums apportent leur pochette, pour laquelle cette collection n&apos;a pas de table : elles sont laissées de côté (Fichier, Ajouter la table des pochettes l&apos;ajoute).</translation>
    </message>
    <message>
        <source>&amp;Add to the Collection</source>
        <translation>&amp;Ajouter à la collection</translation>
    </message>
    <message>
        <source>Adding to the collection</source>
        <translation>Ajout à la collection</translation>
    </message>
    <message>
        <source>Stored %1 of %2</source>
        <translation>%1 sur %2 enregistrés</translation>
    </message>
    <message>
        <source>Left out or changed on the way in:</source>
        <translation>Laissés de côté ou modifiés à l&apos;entrée :</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>Importer un CSV</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Import Music Folder</source>
        <translation>Importer un dossier de musique</translation>
    </message>
    <message>
        <source>Nothing can be imported: there is no collection open that this login may change.</source>
        <translation>Rien ne peut être importé : aucune collection ouverte ne peut être modifiée avec cette connexion.</translation>
    </message>
    <message>
        <source>There is no folder %1. Nothing was imported.</source>
        <translation>Il n&apos;existe aucun dossier %1. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Reading Music Files</source>
        <translation>Lecture des fichiers musicaux</translation>
    </message>
    <message>
        <source>Read %1 of %2 files found</source>
        <translation>%1 fichiers lus sur %2 trouvés</translation>
    </message>
    <message>
        <source>Reading the folder was stopped. Nothing was imported.</source>
        <translation>La lecture du dossier a été arrêtée. Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Read the tags of %1 music files of %2 files found.</source>
        <translation>Étiquettes lues de %1 fichiers musicaux sur %2 fichiers trouvés.</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>Nothing was written to %1.</source>
        <translation>Rien n&apos;a été écrit dans %1.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Another operation on this data source has not finished yet. Try again when it has.</source>
        <translation>Une autre opération sur cette source de données n&apos;est pas encore terminée. Réessayez quand elle le sera.</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 Mio</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels; a cover may have at most 64 million (8192 x 8192).</source>
        <translation>L&apos;image fait %1 x %2 pixels ; une pochette peut en avoir au plus 64 millions (8192 x 8192).</translation>
    </message>
    <message>
        <source>The picture offered could not be made into a PNG file.</source>
        <translation>L&apos;image proposée n&apos;a pas pu être convertie en fichier PNG.</translation>
    </message>
    <message>
        <source>What was offered is neither a picture nor a picture file.</source>
        <translation>Ce qui a été proposé n&apos;est ni une image ni un fichier image.</translation>
    </message>
    <message>
        <source>The file is empty: it holds no picture.</source>
        <translation>Le fichier est vide : il ne contient aucune image.</translation>
    </message>
    <message>
        <source>The picture takes %1; a cover may take at most 20 MiB.</source>
        <translation>L&apos;image occupe %1 ; une pochette peut occuper au plus 20 Mio.</translation>
    </message>
    <message>
        <source>This is not a picture Quillon can read (PNG, JPEG, GIF, BMP and the other types of Set Cover&apos;s list).</source>
        <translation>Ce n&apos;est pas une image que Quillon sait lire (PNG, JPEG, GIF, BMP et les autres types de la liste de Choisir la pochette).</translation>
    </message>
    <message>
        <source>it ends too soon</source>
        <translation>elle s&apos;arrête trop tôt</translation>
    </message>
    <message>
        <source>The picture cannot be read (%1): the file may be cut short or damaged.</source>
        <translation>L&apos;image ne peut pas être lue (%1) : le fichier est peut-être tronqué ou endommagé.</translation>
    </message>
    <message>
        <source>Quillon cannot read %1: %2.</source>
        <translation>Quillon ne peut pas lire %1 : %2.</translation>
    </message>
    <message>
        <source>%1 takes %2; a cover may take at most 20 MiB.</source>
        <translation>%1 occupe %2 ; une pochette peut occuper au plus 20 Mio.</translation>
    </message>
    <message>
        <source>%1 takes more than 20 MiB; a cover may take at most 20 MiB.</source>
        <translation>%1 occupe plus de 20 Mio ; une pochette peut occuper au plus 20 Mio.</translation>
    </message>
    <message>
        <source>Set Cover</source>
        <translation>Choisir la pochette</translation>
    </message>
    <message>
        <source>Album cover</source>
        <translation>Pochette de l&apos;album</translation>
    </message>
    <message>
        <source>Cover not readable</source>
        <translation>Pochette illisible</translation>
    </message>
    <message>
        <source>The stored picture is not one Quillon can show.</source>
        <translation>L&apos;image enregistrée n&apos;est pas une image que Quillon sait afficher.</translation>
    </message>
    <message>
        <source>Not readable</source>
        <translation>Illisible</translation>
    </message>
    <message>
        <source>Yours</source>
        <translation>Le vôtre</translation>
    </message>
    <message>
        <source>Stored now</source>
        <translation>Enregistrée maintenant</translation>
    </message>
    <message>
        <source>Quillon could not write %1: %2.</source>
        <translation>Quillon n&apos;a pas pu écrire %1 : %2.</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>connexion</translation>
    </message>
    <message>
        <source>preparing the query</source>
        <translation>préparation de la requête</translation>
    </message>
    <message>
        <source>running the query</source>
        <translation>exécution de la requête</translation>
    </message>
    <message>
        <source>running the query again</source>
        <translation>nouvelle exécution de la requête</translation>
    </message>
    <message>
        <source>running a statement</source>
        <translation>exécution d&apos;une instruction</translation>
    </message>
    <message>
        <source>reading a statement&apos;s results</source>
        <translation>lecture des résultats d&apos;une instruction</translation>
    </message>
    <message>
        <source>describing the result</source>
        <translation>description du résultat</translation>
    </message>
    <message>
        <source>fetching a row</source>
        <translation>lecture d&apos;une ligne</translation>
    </message>
    <message>
        <source>fetching rows</source>
        <translation>lecture de lignes</translation>
    </message>
    <message>
        <source>reading the records</source>
        <translation>lecture des enregistrements</translation>
    </message>
    <message>
        <source>reading the stored record</source>
        <translation>lecture de l&apos;enregistrement stocké</translation>
    </message>
    <message>
        <source>reading the table&apos;s key</source>
        <translation>lecture de la clé de la table</translation>
    </message>
    <message>
        <source>reading a long value</source>
        <translation>lecture d&apos;une valeur longue</translation>
    </message>
    <message>
        <source>sending a long value</source>
        <translation>envoi d&apos;une valeur longue</translation>
    </message>
    <message>
        <source>locking the record</source>
        <translation>verrouillage de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>writing the changes</source>
        <translation>écriture des modifications</translation>
    </message>
    <message>
        <source>storing the changes</source>
        <translation>enregistrement des modifications</translation>
    </message>
    <message>
        <source>undoing the changes</source>
        <translation>annulation des modifications</translation>
    </message>
    <message>
        <source>closing the query</source>
        <translation>fermeture de la requête</translation>
    </message>
    <message>
        <source>finding the albums</source>
        <translation>recherche des albums</translation>
    </message>
    <message>
        <source>The artist list was not read again: %1</source>
        <translation>La liste des artistes n&apos;a pas été relue : %1</translation>
    </message>
    <message>
        <source>Another user has deleted the artist &quot;%1&quot;. The form still shows what it showed, with what you typed.</source>
        <translation>Un autre utilisateur a supprimé l&apos;artiste « %1 ». Le formulaire montre toujours ce qu&apos;il montrait, avec ce que vous avez saisi.</translation>
    </message>
    <message>
        <source>Nothing was stored: the collection may be read here but not changed, and the form is read-only from now on.</source>
        <translation>Rien n&apos;a été enregistré : la collection peut être lue ici mais pas modifiée, et le formulaire est désormais en lecture seule.</translation>
    </message>
</context>
</TS>
