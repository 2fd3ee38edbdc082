<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ArrowButton</name>
    <message>
        <source>Move column %1 up</source>
        <translation>Spalte %1 nach oben schieben</translation>
    </message>
    <message>
        <source>Move column %1 down</source>
        <translation>Spalte %1 nach unten schieben</translation>
    </message>
    <message>
        <source>Move row %1 left</source>
        <translation>Zeile %1 nach links schieben</translation>
    </message>
    <message>
        <source>Move row %1 right</source>
        <translation>Zeile %1 nach rechts schieben</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>BoardAccessible</name>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Easy level, a new game</source>
        <translation>Schwierigkeit Leicht, ein neues Spiel</translation>
    </message>
    <message>
        <source>Hard level, a new game</source>
        <translation>Schwierigkeit Schwer, ein neues Spiel</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Row %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>picture %1</source>
        <translation>Bild %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: vamby-zirud [OPTION]...</source>
        <translation>Aufruf: vamby-zirud [OPTION] …</translation>
    </message>
    <message>
        <source>A tile puzzle: sort the picture tiles by rotating the rows and columns of the board.</source>
        <translation>Ein Kachelrätsel: Ordne die Bildkacheln, indem du die Zeilen und Spalten des Spielfelds schiebst.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>zeigt diese Hilfe und endet</translation>
    </message>
    <message>
        <source>show the name and the version and end</source>
        <translation>zeigt Namen und Version und endet</translation>
    </message>
    <message>
        <source>-platform NAME</source>
        <translation>-platform NAME</translation>
    </message>
    <message>
        <source>Qt&apos;s window system: xcb (X11), wayland, offscreen...</source>
        <translation>das Fenstersystem für Qt: xcb (X11), wayland, offscreen …</translation>
    </message>
    <message>
        <source>-style NAME</source>
        <translation>-style NAME</translation>
    </message>
    <message>
        <source>Qt&apos;s widget style, for example Fusion</source>
        <translation>der Stil der Qt-Bedienelemente, zum Beispiel Fusion</translation>
    </message>
    <message>
        <source>Qt&apos;s other options (-display, -geometry, -reverse...) work as in any Qt program.</source>
        <translation>Die übrigen Optionen von Qt (-display, -geometry, -reverse …) wirken wie in jedem Qt-Programm.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>the high-score table: beside the program when it runs from a folder of its own that it can write, else in $XDG_DATA_HOME/vamby-zirud/ (~/.local/share/vamby-zirud/)</source>
        <translation>die Bestenliste: neben dem Programm, wenn es aus einem eigenen Ordner läuft, den es beschreiben kann, sonst in $XDG_DATA_HOME/vamby-zirud/ (~/.local/share/vamby-zirud/)</translation>
    </message>
    <message>
        <source>the tile settings, in $XDG_CONFIG_HOME/vamby-zirud/ (~/.config/vamby-zirud/)</source>
        <translation>die Kacheleinstellungen, in $XDG_CONFIG_HOME/vamby-zirud/ (~/.config/vamby-zirud/)</translation>
    </message>
    <message>
        <source>the sounds move.wav, win.wav and lost.wav: beside the program, or in the game&apos;s installed data folder</source>
        <translation>die Klänge move.wav, win.wav und lost.wav: neben dem Programm oder im installierten Datenordner des Spiels</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Umgebungsvariablen:</translation>
    </message>
    <message>
        <source>the language of the windows: English, German, French or Spanish</source>
        <translation>die Sprache der Fenster: Englisch, Deutsch, Französisch oder Spanisch</translation>
    </message>
    <message>
        <source>the folders of the scores and of the settings</source>
        <translation>die Ordner der Bestenliste und der Einstellungen</translation>
    </message>
    <message>
        <source>where the lock lives that keeps a second copy from starting</source>
        <translation>dort liegt die Sperre, die ein zweites Exemplar am Start hindert</translation>
    </message>
    <message>
        <source>speak to a screen reader started after the game</source>
        <translation>auch mit einem Bildschirmleser sprechen, der nach dem Spiel gestartet wurde</translation>
    </message>
    <message>
        <source>Qt&apos;s window system, scale and widget style</source>
        <translation>Fenstersystem, Skalierung und Stil der Bedienelemente für Qt</translation>
    </message>
    <message>
        <source>The manual page vamby-zirud(6) tells the keys and the rest.</source>
        <translation>Die Handbuchseite vamby-zirud(6) erklärt die Tasten und alles Weitere.</translation>
    </message>
</context>
<context>
    <name>CountLabel</name>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>Registry</name>
    <message>
        <source>Incorrect Format:</source>
        <translation>Falsches Format:</translation>
    </message>
</context>
<context>
    <name>ResultDialogBase</name>
    <message>
        <source>%1: the box after %2</source>
        <translation>%1 – im Feld nach %2</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <translation>Glückwunsch!</translation>
    </message>
    <message>
        <source>Moves:</source>
        <translation>Züge:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
</context>
<context>
    <name>ScoreTable</name>
    <message>
        <source>There has been a error saving the scores!</source>
        <translation>Die Bestenliste konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>TileChoice</name>
    <message>
        <source>The settings could not be saved!
Your tile choice stays until the game is closed.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden!
Deine Kachelauswahl gilt, bis das Spiel beendet wird.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>TileOptions</name>
    <message>
        <source>Choose Tile %1</source>
        <translation>Kachel %1 wählen</translation>
    </message>
    <message>
        <source>bmp/gif files (*.bmp *.gif)</source>
        <translation>BMP-/GIF-Dateien (*.bmp *.gif)</translation>
    </message>
</context>
<context>
    <name>Tiles</name>
    <message>
        <source>pink</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gelb</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>turquoise</source>
        <translation>türkis</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>yellow diamond</source>
        <translation>gelbe Raute</translation>
    </message>
    <message>
        <source>green rectangle</source>
        <translation>grünes Rechteck</translation>
    </message>
    <message>
        <source>blue triangle</source>
        <translation>blaues Dreieck</translation>
    </message>
    <message>
        <source>red circle</source>
        <translation>roter Kreis</translation>
    </message>
    <message>
        <source>dark blue plus</source>
        <translation>dunkelblaues Plus</translation>
    </message>
    <message>
        <source>green dumbbell</source>
        <translation>grüne Hantel</translation>
    </message>
    <message>
        <source>floppy disks</source>
        <translation>Disketten</translation>
    </message>
    <message>
        <source>keyboard</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>program window</source>
        <translation>Programmfenster</translation>
    </message>
    <message>
        <source>flag</source>
        <translation>Fahne</translation>
    </message>
    <message>
        <source>desktop computer</source>
        <translation>Desktop-Computer</translation>
    </message>
    <message>
        <source>networked computers</source>
        <translation>vernetzte Computer</translation>
    </message>
    <message>
        <source>brown pyramid</source>
        <translation>braune Pyramide</translation>
    </message>
    <message>
        <source>magenta pyramid</source>
        <translation>magentafarbene Pyramide</translation>
    </message>
    <message>
        <source>violet pyramid</source>
        <translation>violette Pyramide</translation>
    </message>
    <message>
        <source>yellow pyramid</source>
        <translation>gelbe Pyramide</translation>
    </message>
    <message>
        <source>green pyramid</source>
        <translation>grüne Pyramide</translation>
    </message>
    <message>
        <source>red pyramid</source>
        <translation>rote Pyramide</translation>
    </message>
    <message>
        <source>colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>shapes</source>
        <translation>Formen</translation>
    </message>
    <message>
        <source>computers</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>pyramids</source>
        <translation>Pyramiden</translation>
    </message>
</context>
<context>
    <name>frmContinue</name>
    <message>
        <source>You will not gain any points by continuing, sure you want to carry on?</source>
        <translation>Ab jetzt gibt es keine Punkte mehr. Willst du wirklich weiterspielen?</translation>
    </message>
    <message>
        <source>Yes, damn the points, let me continue!</source>
        <translation>Ja, pfeif auf die Punkte, ich mach weiter!</translation>
    </message>
    <message>
        <source>Nah.. I&apos;ll start again thanks</source>
        <translation>Nee, ich fang lieber neu an, danke</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
</context>
<context>
    <name>frmEnter</name>
    <message>
        <source>You have a high score!</source>
        <translation>Du bist in der Bestenliste!</translation>
    </message>
    <message>
        <source>Enter Your Name</source>
        <translation>Trag dich ein</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1. %2. %3 %4</source>
        <translation>%1. %2. %3 %4</translation>
    </message>
</context>
<context>
    <name>frmLost</name>
    <message>
        <source>You failed to complete the game in less than 500 moves</source>
        <translation>Du hast das Spiel nicht in weniger als 500 Zügen geschafft</translation>
    </message>
    <message>
        <source>GAME OVER!</source>
        <translation>SPIEL VORBEI!</translation>
    </message>
    <message>
        <source>Your Score:  0 points</source>
        <translation>Deine Punkte: 0</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Willst du das Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>Exit?</source>
        <translation>Beenden?</translation>
    </message>
    <message>
        <source> Vamby-Zirud</source>
        <translation> Vamby-Zirud</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>View Hi-Scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Mute?</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Moves:</source>
        <translation>Züge:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>View Scores</source>
        <translation>Bestenliste zeigen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Easy board</source>
        <translation>Leichtes Spielfeld</translation>
    </message>
    <message>
        <source>Hard board</source>
        <translation>Schweres Spielfeld</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Schwierigkeit: %1</translation>
    </message>
    <message>
        <source>The high scores, beside the game.</source>
        <translation>Die Bestenliste, neben dem Spiel.</translation>
    </message>
    <message>
        <source>Mute? on</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Mute? off</source>
        <translation>Ton an</translation>
    </message>
    <message>
        <source>The high scores, in place of the game.</source>
        <translation>Die Bestenliste, an Stelle des Spiels.</translation>
    </message>
    <message>
        <source>A new game.</source>
        <translation>Ein neues Spiel.</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Vamby-Zirud Options</source>
        <translation>Vamby-Zirud-Optionen</translation>
    </message>
    <message>
        <source>Tile Choice</source>
        <translation>Kachelwahl</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>Eigene Bilder</translation>
    </message>
    <message>
        <source>To view changes, you must start a new game!</source>
        <translation>Die Änderungen siehst du erst im nächsten Spiel!</translation>
    </message>
    <message>
        <source>Extra Zirud</source>
        <translation>Extra-Zirud</translation>
    </message>
    <message>
        <source>Tile %1:</source>
        <translation>Bild %1:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>Tile %1 path</source>
        <translation>Pfad zum Bild der Kachel %1</translation>
    </message>
    <message>
        <source>Tile %1 picture, %2</source>
        <translation>Bild der Kachel %1, %2</translation>
    </message>
</context>
<context>
    <name>frmView</name>
    <message>
        <source>High Scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Moves</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vamby-Zirud</source>
        <translation>Vamby-Zirud</translation>
    </message>
    <message>
        <source>(easy)</source>
        <translation>(leicht)</translation>
    </message>
    <message>
        <source>(hard)</source>
        <translation>(schwer)</translation>
    </message>
</context>
<context>
    <name>frmWin</name>
    <message>
        <source>Well done!! You completed the puzzle!!  Think you can beat this score?</source>
        <translation>Klasse! Rätsel gelöst! Meinst du, das geht noch besser?</translation>
    </message>
    <message>
        <source>With my eyes shut.. let me at it!!</source>
        <translation>Mit links – her damit!</translation>
    </message>
    <message>
        <source>Are you kidding? Lemme outta here!</source>
        <translation>Ist das ein Witz? Nix wie weg hier!</translation>
    </message>
</context>
<context>
    <name>frmWinX</name>
    <message>
        <source>Well done, you completed the puzzle, unfortunately you didn&apos;t get any points, why not try again?</source>
        <translation>Gut gemacht, das Rätsel ist gelöst, nur leider ohne Punkte. Gleich noch mal?</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
</TS>
