; The installer's languages: those of the programs' twelve that NSIS has, each with the programs'
; own language index (the registry value "Language").
;
; LANGUAGE_TABLE calls the named macro with each NSIS language name and its index.
!macro LANGUAGE_TABLE DO
  !insertmacro ${DO} English 0
  !insertmacro ${DO} French 1
  !insertmacro ${DO} German 2
  !insertmacro ${DO} Italian 3
  !insertmacro ${DO} Spanish 4
  !insertmacro ${DO} Russian 5
  !insertmacro ${DO} Portuguese 6
  !insertmacro ${DO} Dutch 7
  !insertmacro ${DO} Japanese 8
  !insertmacro ${DO} TradChinese 9
  !insertmacro ${DO} SimpChinese 11
  !insertmacro ${DO} PortugueseBR 12
!macroend

!macro ADD_LANGUAGE NAME INDEX
  !insertmacro MUI_LANGUAGE "${NAME}"
!macroend

; $R0 = the index of the installer's language $LANGUAGE.
!macro INDEX_OF_LANGUAGE NAME INDEX
  ${If} $LANGUAGE == ${LANG_${NAME}}
    StrCpy $R0 ${INDEX}
  ${EndIf}
!macroend

; $LANGUAGE = the installer's language of index $R0, when it has one.
!macro LANGUAGE_OF_INDEX NAME INDEX
  ${If} $R0 == ${INDEX}
    StrCpy $LANGUAGE ${LANG_${NAME}}
  ${EndIf}
!macroend

; The installer's own texts (the rest are NSIS's).
!macro TEXTS NAME TITLE SUBTITLE INFO REMOVE RUNNING TOO_LONG
  LangString PROFILES_TITLE ${LANG_${NAME}} "${TITLE}"
  LangString PROFILES_SUBTITLE ${LANG_${NAME}} "${SUBTITLE}"
  LangString PROFILES_INFO ${LANG_${NAME}} "${INFO}"
  LangString PROFILES_REMOVE ${LANG_${NAME}} "${REMOVE}"
  LangString STILL_RUNNING ${LANG_${NAME}} "${RUNNING}"
  LangString FOLDER_TOO_LONG ${LANG_${NAME}} "${TOO_LONG}"
!macroend

!macro ALL_TEXTS
  !insertmacro TEXTS English "Your profiles" \
    "Choose whether the installation's shared profiles are kept." \
    "$(^NameDA) will be removed from $INSTDIR. Each user's games and players stay in that user's own folder. The ones the installation shared (its profile folder and ProfileIndex.dat) are kept unless you tick the box below." \
    "Also remove the installation's shared profiles" \
    "The profile editor, the agent or the driver host is still running. Close the editor (answer its question about saving), then choose Retry." \
    "The folder's name is too long: the programs take a folder of at most ${MAX_FOLDER_CHARS} characters. Choose a shorter folder."
  !insertmacro TEXTS French "Vos profils" \
    "Choisissez si les profils partagés de l'installation sont conservés." \
    "$(^NameDA) va être supprimé de $INSTDIR. Les jeux et joueurs de chaque utilisateur restent dans son propre dossier. Ceux que l'installation partageait (son dossier profile et ProfileIndex.dat) sont conservés, sauf si vous cochez la case ci-dessous." \
    "Supprimer aussi les profils partagés de l'installation" \
    "L'éditeur de profils, l'agent ou l'hôte du pilote est encore en cours d'exécution. Fermez l'éditeur (répondez à sa question d'enregistrement), puis choisissez Réessayer." \
    "Le nom du dossier est trop long : les programmes acceptent un dossier d'au plus ${MAX_FOLDER_CHARS} caractères. Choisissez un dossier plus court."
  !insertmacro TEXTS German "Ihre Profile" \
    "Wählen Sie, ob die gemeinsamen Profile der Installation erhalten bleiben." \
    "$(^NameDA) wird aus $INSTDIR entfernt. Die Spiele und Spieler jedes Benutzers bleiben in dessen eigenem Ordner. Die gemeinsamen der Installation (ihr Ordner profile und ProfileIndex.dat) bleiben erhalten, außer Sie setzen unten das Häkchen." \
    "Gemeinsame Profile der Installation ebenfalls entfernen" \
    "Der Profil-Editor, der Agent oder der Treiber-Host läuft noch. Schließen Sie den Editor (beantworten Sie seine Frage zum Speichern) und wählen Sie dann Wiederholen." \
    "Der Name des Ordners ist zu lang: Die Programme nehmen einen Ordner mit höchstens ${MAX_FOLDER_CHARS} Zeichen. Wählen Sie einen kürzeren Ordner."
  !insertmacro TEXTS Italian "I tuoi profili" \
    "Scegli se conservare i profili condivisi dell'installazione." \
    "$(^NameDA) verrà rimosso da $INSTDIR. I giochi e i giocatori di ogni utente restano nella sua cartella personale. Quelli condivisi dall'installazione (la sua cartella profile e ProfileIndex.dat) vengono conservati, a meno che tu non selezioni la casella qui sotto." \
    "Rimuovi anche i profili condivisi dell'installazione" \
    "L'editor dei profili, l'agente o l'host del driver è ancora in esecuzione. Chiudi l'editor (rispondi alla domanda sul salvataggio), quindi scegli Riprova." \
    "Il nome della cartella è troppo lungo: i programmi accettano una cartella di al massimo ${MAX_FOLDER_CHARS} caratteri. Scegli una cartella più corta."
  !insertmacro TEXTS Spanish "Sus perfiles" \
    "Elija si se conservan los perfiles compartidos de la instalación." \
    "$(^NameDA) se eliminará de $INSTDIR. Los juegos y jugadores de cada usuario permanecen en su propia carpeta. Los que compartía la instalación (su carpeta profile y ProfileIndex.dat) se conservan, salvo que marque la casilla de abajo." \
    "Eliminar también los perfiles compartidos de la instalación" \
    "El editor de perfiles, el agente o el host del controlador sigue en ejecución. Cierre el editor (responda a su pregunta sobre guardar) y elija Reintentar." \
    "El nombre de la carpeta es demasiado largo: los programas admiten una carpeta de ${MAX_FOLDER_CHARS} caracteres como máximo. Elija una carpeta más corta."
  !insertmacro TEXTS Russian "Ваши профили" \
    "Выберите, оставить ли общие профили установки." \
    "$(^NameDA) будет удалён из $INSTDIR. Игры и игроки каждого пользователя остаются в его собственной папке. Общие для установки (её папка profile и ProfileIndex.dat) остаются, если вы не отметите флажок ниже." \
    "Удалить также общие профили установки" \
    "Редактор профилей, агент или хост драйвера ещё работает. Закройте редактор (ответьте на его вопрос о сохранении) и выберите «Повтор»." \
    "Имя папки слишком длинное: программы принимают папку не длиннее ${MAX_FOLDER_CHARS} символов. Выберите папку с более коротким именем."
  !insertmacro TEXTS Portuguese "Os seus perfis" \
    "Escolha se os perfis partilhados da instalação são mantidos." \
    "$(^NameDA) será removido de $INSTDIR. Os jogos e jogadores de cada utilizador ficam na pasta própria desse utilizador. Os que a instalação partilhava (a sua pasta profile e ProfileIndex.dat) são mantidos, a menos que marque a caixa abaixo." \
    "Remover também os perfis partilhados da instalação" \
    "O editor de perfis, o agente ou o anfitrião do controlador ainda está em execução. Feche o editor (responda à pergunta sobre guardar) e escolha Repetir." \
    "O nome da pasta é demasiado longo: os programas aceitam uma pasta de no máximo ${MAX_FOLDER_CHARS} caracteres. Escolha uma pasta mais curta."
  !insertmacro TEXTS Dutch "Uw profielen" \
    "Kies of de gedeelde profielen van de installatie bewaard blijven." \
    "$(^NameDA) wordt verwijderd uit $INSTDIR. De spellen en spelers van elke gebruiker blijven in diens eigen map. De gedeelde van de installatie (haar map profile en ProfileIndex.dat) blijven bewaard, tenzij u hieronder het vakje aanvinkt." \
    "Ook de gedeelde profielen van de installatie verwijderen" \
    "De profieleditor, de agent of de driverhost is nog actief. Sluit de editor (beantwoord de vraag over opslaan) en kies Opnieuw." \
    "De naam van de map is te lang: de programma's nemen een map van hoogstens ${MAX_FOLDER_CHARS} tekens. Kies een kortere map."
  !insertmacro TEXTS Japanese "プロファイル" \
    "インストール先の共有プロファイルを残すかどうかを選んでください。" \
    "$(^NameDA) を $INSTDIR から削除します。各ユーザーのゲームとプレイヤーは、そのユーザー自身のフォルダーに残ります。インストール先で共有されていたもの (profile フォルダーと ProfileIndex.dat) は、下のチェックを付けない限り残ります。" \
    "インストール先の共有プロファイルも削除する" \
    "プロファイル エディター、エージェント、またはドライバー ホストがまだ実行中です。エディターを閉じて (保存の確認に答えて)、[再試行] を選んでください。" \
    "フォルダー名が長すぎます。プログラムが扱えるフォルダー名は ${MAX_FOLDER_CHARS} 文字までです。もっと短いフォルダーを選んでください。"
  !insertmacro TEXTS TradChinese "您的設定檔" \
    "選擇是否保留安裝位置的共用設定檔。" \
    "$(^NameDA) 將從 $INSTDIR 移除。每位使用者的遊戲與玩家保留在該使用者自己的資料夾中。除非勾選下方的方塊，否則安裝位置共用的遊戲與玩家（其 profile 資料夾與 ProfileIndex.dat）會保留。" \
    "同時移除安裝位置的共用設定檔" \
    "設定檔編輯器、代理程式或驅動程式主機仍在執行。請關閉編輯器（回答是否儲存的問題），然後選擇「重試」。" \
    "資料夾名稱太長：程式最多只接受 ${MAX_FOLDER_CHARS} 個字元的資料夾。請選擇較短的資料夾。"
  !insertmacro TEXTS SimpChinese "您的配置文件" \
    "选择是否保留安装位置的共享配置文件。" \
    "$(^NameDA) 将从 $INSTDIR 中删除。每个用户的游戏和玩家保留在该用户自己的文件夹中。除非勾选下面的框，否则安装位置共享的游戏和玩家（其 profile 文件夹和 ProfileIndex.dat）将被保留。" \
    "同时删除安装位置的共享配置文件" \
    "配置文件编辑器、代理程序或驱动程序主机仍在运行。请关闭编辑器（回答是否保存的问题），然后选择“重试”。" \
    "文件夹名称太长：程序最多只接受 ${MAX_FOLDER_CHARS} 个字符的文件夹。请选择较短的文件夹。"
  !insertmacro TEXTS PortugueseBR "Seus perfis" \
    "Escolha se os perfis compartilhados da instalação serão mantidos." \
    "$(^NameDA) será removido de $INSTDIR. Os jogos e jogadores de cada usuário ficam na pasta do próprio usuário. Os que a instalação compartilhava (a pasta profile e ProfileIndex.dat dela) são mantidos, a menos que você marque a caixa abaixo." \
    "Remover também os perfis compartilhados da instalação" \
    "O editor de perfis, o agente ou o host do driver ainda está em execução. Feche o editor (responda à pergunta sobre salvar) e escolha Repetir." \
    "O nome da pasta é longo demais: os programas aceitam uma pasta de no máximo ${MAX_FOLDER_CHARS} caracteres. Escolha uma pasta mais curta."
!macroend
