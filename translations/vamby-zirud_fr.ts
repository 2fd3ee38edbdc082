<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ArrowButton</name>
    <message>
        <source>Move column %1 up</source>
        <translation>Déplacer la colonne %1 vers le haut</translation>
    </message>
    <message>
        <source>Move column %1 down</source>
        <translation>Déplacer la colonne %1 vers le bas</translation>
    </message>
    <message>
        <source>Move row %1 left</source>
        <translation>Déplacer la ligne %1 vers la gauche</translation>
    </message>
    <message>
        <source>Move row %1 right</source>
        <translation>Déplacer la ligne %1 vers la droite</translation>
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
        <translation>%1&#xa0;; %2</translation>
    </message>
    <message>
        <source>Easy level, a new game</source>
        <translation>Niveau facile, nouvelle partie</translation>
    </message>
    <message>
        <source>Hard level, a new game</source>
        <translation>Niveau difficile, nouvelle partie</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Ligne %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Colonne %1</translation>
    </message>
    <message>
        <source>Row %1, column %2</source>
        <translation>Ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>picture %1</source>
        <translation>image %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: vamby-zirud [OPTION]...</source>
        <translation>Utilisation&#xa0;: vamby-zirud [OPTION]…</translation>
    </message>
    <message>
        <source>A tile puzzle: sort the picture tiles by rotating the rows and columns of the board.</source>
        <translation>Un casse-tête de pièces&#xa0;: triez les pièces illustrées en décalant les lignes et les colonnes du plateau.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>affiche cette aide et s’arrête</translation>
    </message>
    <message>
        <source>show the name and the version and end</source>
        <translation>affiche le nom et la version et s’arrête</translation>
    </message>
    <message>
        <source>-platform NAME</source>
        <translation>-platform NOM</translation>
    </message>
    <message>
        <source>Qt&apos;s window system: xcb (X11), wayland, offscreen...</source>
        <translation>le système de fenêtres de Qt&#xa0;: xcb (X11), wayland, offscreen…</translation>
    </message>
    <message>
        <source>-style NAME</source>
        <translation>-style NOM</translation>
    </message>
    <message>
        <source>Qt&apos;s widget style, for example Fusion</source>
        <translation>le style des contrôles Qt, par exemple Fusion</translation>
    </message>
    <message>
        <source>Qt&apos;s other options (-display, -geometry, -reverse...) work as in any Qt program.</source>
        <translation>Les autres options de Qt (-display, -geometry, -reverse…) marchent comme dans tout programme Qt.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Fichiers&#xa0;:</translation>
    </message>
    <message>
        <source>the high-score table: beside the program when it runs from a folder of its own that it can write, else in $XDG_DATA_HOME/vamby-zirud/ (~/.local/share/vamby-zirud/)</source>
        <translation>le palmarès&#xa0;: à côté du programme quand il tourne depuis un dossier à lui où il peut écrire, sinon dans $XDG_DATA_HOME/vamby-zirud/ (~/.local/share/vamby-zirud/)</translation>
    </message>
    <message>
        <source>the tile settings, in $XDG_CONFIG_HOME/vamby-zirud/ (~/.config/vamby-zirud/)</source>
        <translation>le choix des pièces, dans $XDG_CONFIG_HOME/vamby-zirud/ (~/.config/vamby-zirud/)</translation>
    </message>
    <message>
        <source>the sounds move.wav, win.wav and lost.wav: beside the program, or in the game&apos;s installed data folder</source>
        <translation>les sons move.wav, win.wav et lost.wav&#xa0;: à côté du programme, ou dans le dossier de données installé du jeu</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Environnement&#xa0;:</translation>
    </message>
    <message>
        <source>the language of the windows: English, German, French or Spanish</source>
        <translation>la langue des fenêtres&#xa0;: anglais, allemand, français ou espagnol</translation>
    </message>
    <message>
        <source>the folders of the scores and of the settings</source>
        <translation>les dossiers du palmarès et des préférences</translation>
    </message>
    <message>
        <source>where the lock lives that keeps a second copy from starting</source>
        <translation>l’emplacement du verrou qui empêche une deuxième copie de démarrer</translation>
    </message>
    <message>
        <source>speak to a screen reader started after the game</source>
        <translation>parler aussi à un lecteur d’écran lancé après le jeu</translation>
    </message>
    <message>
        <source>Qt&apos;s window system, scale and widget style</source>
        <translation>le système de fenêtres, l’échelle et le style des contrôles de Qt</translation>
    </message>
    <message>
        <source>The manual page vamby-zirud(6) tells the keys and the rest.</source>
        <translation>La page de manuel vamby-zirud(6) présente les touches et tout le reste.</translation>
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
        <translation>Format incorrect&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ResultDialogBase</name>
    <message>
        <source>%1: the box after %2</source>
        <translation>%1&#xa0;: à saisir dans le champ après %2</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <translation>Félicitations&#xa0;!</translation>
    </message>
    <message>
        <source>Moves:</source>
        <translation>Coups&#xa0;:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Score&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ScoreTable</name>
    <message>
        <source>There has been a error saving the scores!</source>
        <translation>Impossible d’enregistrer le palmarès&#xa0;!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>TileChoice</name>
    <message>
        <source>The settings could not be saved!
Your tile choice stays until the game is closed.</source>
        <translation>Les réglages n’ont pas pu être enregistrés&#xa0;!
Votre choix de pièces reste valable jusqu’à la fermeture du jeu.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>TileOptions</name>
    <message>
        <source>Choose Tile %1</source>
        <translation>Choisir la pièce %1</translation>
    </message>
    <message>
        <source>bmp/gif files (*.bmp *.gif)</source>
        <translation>Fichiers BMP/GIF (*.bmp *.gif)</translation>
    </message>
</context>
<context>
    <name>Tiles</name>
    <message>
        <source>pink</source>
        <translation>rose</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>turquoise</source>
        <translation>turquoise</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>yellow diamond</source>
        <translation>losange jaune</translation>
    </message>
    <message>
        <source>green rectangle</source>
        <translation>rectangle vert</translation>
    </message>
    <message>
        <source>blue triangle</source>
        <translation>triangle bleu</translation>
    </message>
    <message>
        <source>red circle</source>
        <translation>cercle rouge</translation>
    </message>
    <message>
        <source>dark blue plus</source>
        <translation>plus bleu foncé</translation>
    </message>
    <message>
        <source>green dumbbell</source>
        <translation>haltère vert</translation>
    </message>
    <message>
        <source>floppy disks</source>
        <translation>disquettes</translation>
    </message>
    <message>
        <source>keyboard</source>
        <translation>clavier</translation>
    </message>
    <message>
        <source>program window</source>
        <translation>fenêtre de programme</translation>
    </message>
    <message>
        <source>flag</source>
        <translation>drapeau</translation>
    </message>
    <message>
        <source>desktop computer</source>
        <translation>ordinateur de bureau</translation>
    </message>
    <message>
        <source>networked computers</source>
        <translation>ordinateurs en réseau</translation>
    </message>
    <message>
        <source>brown pyramid</source>
        <translation>pyramide marron</translation>
    </message>
    <message>
        <source>magenta pyramid</source>
        <translation>pyramide magenta</translation>
    </message>
    <message>
        <source>violet pyramid</source>
        <translation>pyramide violette</translation>
    </message>
    <message>
        <source>yellow pyramid</source>
        <translation>pyramide jaune</translation>
    </message>
    <message>
        <source>green pyramid</source>
        <translation>pyramide verte</translation>
    </message>
    <message>
        <source>red pyramid</source>
        <translation>pyramide rouge</translation>
    </message>
    <message>
        <source>colours</source>
        <translation>couleurs</translation>
    </message>
    <message>
        <source>shapes</source>
        <translation>formes</translation>
    </message>
    <message>
        <source>computers</source>
        <translation>ordinateurs</translation>
    </message>
    <message>
        <source>pyramids</source>
        <translation>pyramides</translation>
    </message>
</context>
<context>
    <name>frmContinue</name>
    <message>
        <source>You will not gain any points by continuing, sure you want to carry on?</source>
        <translation>Vous ne marquerez plus aucun point. Voulez-vous vraiment continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Yes, damn the points, let me continue!</source>
        <translation>Oui, au diable les points, je continue&#xa0;!</translation>
    </message>
    <message>
        <source>Nah.. I&apos;ll start again thanks</source>
        <translation>Nan… je recommence, merci</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
</context>
<context>
    <name>frmEnter</name>
    <message>
        <source>You have a high score!</source>
        <translation>Vous entrez au palmarès&#xa0;!</translation>
    </message>
    <message>
        <source>Enter Your Name</source>
        <translation>Votre nom</translation>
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
        <translation>Vous n’avez pas fini la partie en moins de 500 coups</translation>
    </message>
    <message>
        <source>GAME OVER!</source>
        <translation>C’EST PERDU&#xa0;!</translation>
    </message>
    <message>
        <source>Your Score:  0 points</source>
        <translation>Votre score&#xa0;: 0 point</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Rejouer</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Voulez-vous vraiment quitter&#xa0;?</translation>
    </message>
    <message>
        <source>Exit?</source>
        <translation>Quitter&#xa0;?</translation>
    </message>
    <message>
        <source> Vamby-Zirud</source>
        <translation> Vamby-Zirud</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>View Hi-Scores</source>
        <translation>Palmarès</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Mute?</source>
        <translation>Son coupé</translation>
    </message>
    <message>
        <source>Moves:</source>
        <translation>Coups&#xa0;:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Score&#xa0;:</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source>View Scores</source>
        <translation>Voir le palmarès</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Easy board</source>
        <translation>Plateau du niveau Facile</translation>
    </message>
    <message>
        <source>Hard board</source>
        <translation>Plateau du niveau Difficile</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Niveau&#xa0;: %1</translation>
    </message>
    <message>
        <source>The high scores, beside the game.</source>
        <translation>Le palmarès, à côté de la partie.</translation>
    </message>
    <message>
        <source>Mute? on</source>
        <translation>Son coupé&#xa0;: oui</translation>
    </message>
    <message>
        <source>Mute? off</source>
        <translation>Son coupé&#xa0;: non</translation>
    </message>
    <message>
        <source>The high scores, in place of the game.</source>
        <translation>Le palmarès, à la place de la partie.</translation>
    </message>
    <message>
        <source>A new game.</source>
        <translation>Nouvelle partie.</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Vamby-Zirud Options</source>
        <translation>Options de Vamby-Zirud</translation>
    </message>
    <message>
        <source>Tile Choice</source>
        <translation>Choix des pièces</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>Personnalisées</translation>
    </message>
    <message>
        <source>To view changes, you must start a new game!</source>
        <translation>Les changements prendront effet à la prochaine partie&#xa0;!</translation>
    </message>
    <message>
        <source>Extra Zirud</source>
        <translation>Extra Zirud</translation>
    </message>
    <message>
        <source>Tile %1:</source>
        <translation>Pièce&#xa0;%1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun fichier</translation>
    </message>
    <message>
        <source>Tile %1 path</source>
        <translation>Chemin de la pièce&#xa0;%1</translation>
    </message>
    <message>
        <source>Tile %1 picture, %2</source>
        <translation>Image de la pièce&#xa0;%1, %2</translation>
    </message>
</context>
<context>
    <name>frmView</name>
    <message>
        <source>High Scores</source>
        <translation>Palmarès</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Moves</source>
        <translation>Coups</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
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
        <translation>(facile)</translation>
    </message>
    <message>
        <source>(hard)</source>
        <translation>(difficile)</translation>
    </message>
</context>
<context>
    <name>frmWin</name>
    <message>
        <source>Well done!! You completed the puzzle!!  Think you can beat this score?</source>
        <translation>Bravo&#xa0;! Casse-tête résolu&#xa0;! Vous pensez pouvoir battre ce score&#xa0;?</translation>
    </message>
    <message>
        <source>With my eyes shut.. let me at it!!</source>
        <translation>Les doigts dans le nez… j’y retourne&#xa0;!</translation>
    </message>
    <message>
        <source>Are you kidding? Lemme outta here!</source>
        <translation>Vous rigolez&#xa0;? Sortez-moi de là&#xa0;!</translation>
    </message>
</context>
<context>
    <name>frmWinX</name>
    <message>
        <source>Well done, you completed the puzzle, unfortunately you didn&apos;t get any points, why not try again?</source>
        <translation>Bravo, casse-tête résolu, mais hélas sans aucun point. Pourquoi ne pas réessayer&#xa0;?</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
</TS>
