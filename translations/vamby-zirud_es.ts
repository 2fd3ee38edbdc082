<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>ArrowButton</name>
    <message>
        <source>Move column %1 up</source>
        <translation>Mover la columna %1 hacia arriba</translation>
    </message>
    <message>
        <source>Move column %1 down</source>
        <translation>Mover la columna %1 hacia abajo</translation>
    </message>
    <message>
        <source>Move row %1 left</source>
        <translation>Mover la fila %1 a la izquierda</translation>
    </message>
    <message>
        <source>Move row %1 right</source>
        <translation>Mover la fila %1 a la derecha</translation>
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
        <translation>Nivel fácil, nueva partida</translation>
    </message>
    <message>
        <source>Hard level, a new game</source>
        <translation>Nivel difícil, nueva partida</translation>
    </message>
</context>
<context>
    <name>BoardView</name>
    <message>
        <source>empty</source>
        <translation>vacío</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Fila %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Columna %1</translation>
    </message>
    <message>
        <source>Row %1, column %2</source>
        <translation>Fila %1, columna %2</translation>
    </message>
    <message>
        <source>picture %1</source>
        <translation>imagen %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: vamby-zirud [OPTION]...</source>
        <translation>Uso: vamby-zirud [OPCIÓN]…</translation>
    </message>
    <message>
        <source>A tile puzzle: sort the picture tiles by rotating the rows and columns of the board.</source>
        <translation>Un rompecabezas de fichas: ordena las fichas con imágenes desplazando las filas y las columnas del tablero.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>muestra esta ayuda y termina</translation>
    </message>
    <message>
        <source>show the name and the version and end</source>
        <translation>muestra el nombre y la versión y termina</translation>
    </message>
    <message>
        <source>-platform NAME</source>
        <translation>-platform NOMBRE</translation>
    </message>
    <message>
        <source>Qt&apos;s window system: xcb (X11), wayland, offscreen...</source>
        <translation>el sistema de ventanas de Qt: xcb (X11), wayland, offscreen…</translation>
    </message>
    <message>
        <source>-style NAME</source>
        <translation>-style NOMBRE</translation>
    </message>
    <message>
        <source>Qt&apos;s widget style, for example Fusion</source>
        <translation>el estilo de los controles de Qt, por ejemplo Fusion</translation>
    </message>
    <message>
        <source>Qt&apos;s other options (-display, -geometry, -reverse...) work as in any Qt program.</source>
        <translation>Las demás opciones de Qt (-display, -geometry, -reverse…) funcionan como en cualquier programa Qt.</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Archivos:</translation>
    </message>
    <message>
        <source>the high-score table: beside the program when it runs from a folder of its own that it can write, else in $XDG_DATA_HOME/vamby-zirud/ (~/.local/share/vamby-zirud/)</source>
        <translation>la tabla de récords: junto al programa cuando se ejecuta desde una carpeta propia en la que puede escribir; si no, en $XDG_DATA_HOME/vamby-zirud/ (~/.local/share/vamby-zirud/)</translation>
    </message>
    <message>
        <source>the tile settings, in $XDG_CONFIG_HOME/vamby-zirud/ (~/.config/vamby-zirud/)</source>
        <translation>los ajustes de las fichas, en $XDG_CONFIG_HOME/vamby-zirud/ (~/.config/vamby-zirud/)</translation>
    </message>
    <message>
        <source>the sounds move.wav, win.wav and lost.wav: beside the program, or in the game&apos;s installed data folder</source>
        <translation>los sonidos move.wav, win.wav y lost.wav: junto al programa o en la carpeta de datos instalada del juego</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Entorno:</translation>
    </message>
    <message>
        <source>the language of the windows: English, German, French or Spanish</source>
        <translation>el idioma de las ventanas: inglés, alemán, francés o español</translation>
    </message>
    <message>
        <source>the folders of the scores and of the settings</source>
        <translation>las carpetas de la tabla de récords y de los ajustes</translation>
    </message>
    <message>
        <source>where the lock lives that keeps a second copy from starting</source>
        <translation>donde está el bloqueo que impide que arranque una segunda copia</translation>
    </message>
    <message>
        <source>speak to a screen reader started after the game</source>
        <translation>hablar también con un lector de pantalla abierto después del juego</translation>
    </message>
    <message>
        <source>Qt&apos;s window system, scale and widget style</source>
        <translation>el sistema de ventanas, la escala y el estilo de los controles de Qt</translation>
    </message>
    <message>
        <source>The manual page vamby-zirud(6) tells the keys and the rest.</source>
        <translation>La página de manual vamby-zirud(6) explica las teclas y todo lo demás.</translation>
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
        <translation>Formato incorrecto:</translation>
    </message>
</context>
<context>
    <name>ResultDialogBase</name>
    <message>
        <source>%1: the box after %2</source>
        <translation>%1 en el campo después de %2</translation>
    </message>
    <message>
        <source>Congratulations!</source>
        <translation>¡Enhorabuena!</translation>
    </message>
    <message>
        <source>Moves:</source>
        <translation>Jugadas:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Puntos:</translation>
    </message>
</context>
<context>
    <name>ScoreTable</name>
    <message>
        <source>There has been a error saving the scores!</source>
        <translation>¡No se ha podido guardar la tabla de récords!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TileChoice</name>
    <message>
        <source>The settings could not be saved!
Your tile choice stays until the game is closed.</source>
        <translation>¡No se han podido guardar los ajustes!
Tu elección de fichas se mantiene hasta que cierres el juego.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TileOptions</name>
    <message>
        <source>Choose Tile %1</source>
        <translation>Elegir la ficha %1</translation>
    </message>
    <message>
        <source>bmp/gif files (*.bmp *.gif)</source>
        <translation>Archivos BMP/GIF (*.bmp *.gif)</translation>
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
        <translation>amarillo</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>turquoise</source>
        <translation>turquesa</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>naranja</translation>
    </message>
    <message>
        <source>yellow diamond</source>
        <translation>rombo amarillo</translation>
    </message>
    <message>
        <source>green rectangle</source>
        <translation>rectángulo verde</translation>
    </message>
    <message>
        <source>blue triangle</source>
        <translation>triángulo azul</translation>
    </message>
    <message>
        <source>red circle</source>
        <translation>círculo rojo</translation>
    </message>
    <message>
        <source>dark blue plus</source>
        <translation>cruz azul oscuro</translation>
    </message>
    <message>
        <source>green dumbbell</source>
        <translation>pesa verde</translation>
    </message>
    <message>
        <source>floppy disks</source>
        <translation>disquetes</translation>
    </message>
    <message>
        <source>keyboard</source>
        <translation>teclado</translation>
    </message>
    <message>
        <source>program window</source>
        <translation>ventana de programa</translation>
    </message>
    <message>
        <source>flag</source>
        <translation>bandera</translation>
    </message>
    <message>
        <source>desktop computer</source>
        <translation>ordenador de sobremesa</translation>
    </message>
    <message>
        <source>networked computers</source>
        <translation>ordenadores en red</translation>
    </message>
    <message>
        <source>brown pyramid</source>
        <translation>pirámide marrón</translation>
    </message>
    <message>
        <source>magenta pyramid</source>
        <translation>pirámide magenta</translation>
    </message>
    <message>
        <source>violet pyramid</source>
        <translation>pirámide violeta</translation>
    </message>
    <message>
        <source>yellow pyramid</source>
        <translation>pirámide amarilla</translation>
    </message>
    <message>
        <source>green pyramid</source>
        <translation>pirámide verde</translation>
    </message>
    <message>
        <source>red pyramid</source>
        <translation>pirámide roja</translation>
    </message>
    <message>
        <source>colours</source>
        <translation>colores</translation>
    </message>
    <message>
        <source>shapes</source>
        <translation>formas</translation>
    </message>
    <message>
        <source>computers</source>
        <translation>ordenadores</translation>
    </message>
    <message>
        <source>pyramids</source>
        <translation>pirámides</translation>
    </message>
</context>
<context>
    <name>frmContinue</name>
    <message>
        <source>You will not gain any points by continuing, sure you want to carry on?</source>
        <translation>Si sigues, no ganarás ni un punto. ¿Seguro que quieres continuar?</translation>
    </message>
    <message>
        <source>Yes, damn the points, let me continue!</source>
        <translation>¡Sí, al cuerno los puntos, déjame seguir!</translation>
    </message>
    <message>
        <source>Nah.. I&apos;ll start again thanks</source>
        <translation>Qué va, mejor empiezo otra vez, gracias</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
</context>
<context>
    <name>frmEnter</name>
    <message>
        <source>You have a high score!</source>
        <translation>¡Tienes un récord!</translation>
    </message>
    <message>
        <source>Enter Your Name</source>
        <translation>Escribe tu nombre</translation>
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
        <translation>No has completado la partida en menos de 500 jugadas</translation>
    </message>
    <message>
        <source>GAME OVER!</source>
        <translation>¡SE ACABÓ!</translation>
    </message>
    <message>
        <source>Your Score:  0 points</source>
        <translation>Tus puntos: 0</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>¿Seguro que quieres salir?</translation>
    </message>
    <message>
        <source>Exit?</source>
        <translation>¿Salir?</translation>
    </message>
    <message>
        <source> Vamby-Zirud</source>
        <translation> Vamby-Zirud</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>View Hi-Scores</source>
        <translation>Récords</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Mute?</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>Moves:</source>
        <translation>Jugadas:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Puntos:</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Juego</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>View Scores</source>
        <translation>Ver récords</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Easy board</source>
        <translation>Tablero fácil</translation>
    </message>
    <message>
        <source>Hard board</source>
        <translation>Tablero difícil</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Nivel: %1</translation>
    </message>
    <message>
        <source>The high scores, beside the game.</source>
        <translation>Los récords, junto a la partida.</translation>
    </message>
    <message>
        <source>Mute? on</source>
        <translation>Silenciar: sí</translation>
    </message>
    <message>
        <source>Mute? off</source>
        <translation>Silenciar: no</translation>
    </message>
    <message>
        <source>The high scores, in place of the game.</source>
        <translation>Los récords, en lugar de la partida.</translation>
    </message>
    <message>
        <source>A new game.</source>
        <translation>Nueva partida.</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Vamby-Zirud Options</source>
        <translation>Opciones de Vamby-Zirud</translation>
    </message>
    <message>
        <source>Tile Choice</source>
        <translation>Elección de fichas</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>Personalizadas</translation>
    </message>
    <message>
        <source>To view changes, you must start a new game!</source>
        <translation>¡Verás los cambios en la próxima partida!</translation>
    </message>
    <message>
        <source>Extra Zirud</source>
        <translation>Zirud extra</translation>
    </message>
    <message>
        <source>Tile %1:</source>
        <translation>Ficha %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>sin archivo</translation>
    </message>
    <message>
        <source>Tile %1 path</source>
        <translation>Ruta de la ficha %1</translation>
    </message>
    <message>
        <source>Tile %1 picture, %2</source>
        <translation>Imagen de la ficha %1, %2</translation>
    </message>
</context>
<context>
    <name>frmView</name>
    <message>
        <source>High Scores</source>
        <translation>Récords</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Moves</source>
        <translation>Jugadas</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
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
        <translation>(fácil)</translation>
    </message>
    <message>
        <source>(hard)</source>
        <translation>(difícil)</translation>
    </message>
</context>
<context>
    <name>frmWin</name>
    <message>
        <source>Well done!! You completed the puzzle!!  Think you can beat this score?</source>
        <translation>¡Muy bien! ¡Has resuelto el rompecabezas! ¿Te&#xa0;ves capaz de superarlo?</translation>
    </message>
    <message>
        <source>With my eyes shut.. let me at it!!</source>
        <translation>Con los ojos cerrados… ¡a por ello!</translation>
    </message>
    <message>
        <source>Are you kidding? Lemme outta here!</source>
        <translation>¿Estás de broma? ¡Sácame de aquí!</translation>
    </message>
</context>
<context>
    <name>frmWinX</name>
    <message>
        <source>Well done, you completed the puzzle, unfortunately you didn&apos;t get any points, why not try again?</source>
        <translation>Bien hecho, has resuelto el rompecabezas, pero por desgracia sin puntos. ¿Por qué no lo intentas otra vez?</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
</TS>
