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

; Texts of the folder rule, the finish page, an upgrade and the Start menu. $OldVersion is the
; version an upgrade replaces.
!macro MORE_TEXTS NAME NOT_SAFE NOT_MADE RUN GUIDE UPGRADE_WELCOME UPGRADE_FINISH MENU_EDITOR MENU_GUIDE MENU_UNINSTALL
  LangString FOLDER_NOT_SAFE ${LANG_${NAME}} "${NOT_SAFE}"
  LangString FOLDER_NOT_MADE ${LANG_${NAME}} "${NOT_MADE}"
  LangString FINISH_RUN ${LANG_${NAME}} "${RUN}"
  LangString FINISH_GUIDE ${LANG_${NAME}} "${GUIDE}"
  LangString UPGRADE_WELCOME ${LANG_${NAME}} "${UPGRADE_WELCOME}"
  LangString UPGRADE_FINISH ${LANG_${NAME}} "${UPGRADE_FINISH}"
  LangString MENU_EDITOR ${LANG_${NAME}} "${MENU_EDITOR}"
  LangString MENU_GUIDE ${LANG_${NAME}} "${MENU_GUIDE}"
  LangString MENU_UNINSTALL ${LANG_${NAME}} "${MENU_UNINSTALL}"
!macroend

!macro ALL_TEXTS
  !insertmacro TEXTS English "Your profiles" \
    "Choose whether the installation's shared profiles are kept." \
    "$(^NameDA) will be removed from $INSTDIR.$\r$\n$\r$\nEach user's own games and players stay in that user's folder %APPDATA%\${PUBLISHER}\${PRODUCT}, and their settings under HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. To remove them, each user, signed in, deletes that folder (type %APPDATA% into File Explorer's address bar) and that registry key.$\r$\n$\r$\nThe games and players an earlier version kept here for all users (the profile folder and ProfileIndex.dat) are kept unless you tick the box below." \
    "Also remove the installation's shared profiles" \
    "The profile editor, the agent or the driver host is still running. Close the editor (answer its question about saving), then choose Retry." \
    "The folder's name is too long: the programs take a folder of at most ${MAX_FOLDER_CHARS} characters. Choose a shorter folder."
  !insertmacro TEXTS French "Vos profils" \
    "Choisissez si les profils partagés de l'installation sont conservés." \
    "$(^NameDA) va être supprimé de $INSTDIR.$\r$\n$\r$\nLes jeux et joueurs de chaque utilisateur restent dans son propre dossier %APPDATA%\${PUBLISHER}\${PRODUCT}, et ses réglages sous HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Pour les supprimer, chaque utilisateur, connecté à sa session, supprime ce dossier (tapez %APPDATA% dans la barre d'adresse de l'Explorateur de fichiers) et cette clé du Registre.$\r$\n$\r$\nLes jeux et joueurs qu'une version antérieure conservait ici pour tous les utilisateurs (le dossier profile et ProfileIndex.dat) sont conservés, sauf si vous cochez la case ci-dessous." \
    "Supprimer aussi les profils partagés de l'installation" \
    "L'éditeur de profils, l'agent ou l'hôte du pilote est encore en cours d'exécution. Fermez l'éditeur (répondez à sa question d'enregistrement), puis choisissez Réessayer." \
    "Le nom du dossier est trop long : les programmes acceptent un dossier d'au plus ${MAX_FOLDER_CHARS} caractères. Choisissez un dossier plus court."
  !insertmacro TEXTS German "Ihre Profile" \
    "Wählen Sie, ob die gemeinsamen Profile der Installation erhalten bleiben." \
    "$(^NameDA) wird aus $INSTDIR entfernt.$\r$\n$\r$\nDie eigenen Spiele und Spieler jedes Benutzers bleiben in dessen Ordner %APPDATA%\${PUBLISHER}\${PRODUCT}, seine Einstellungen unter HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Um sie zu entfernen, löscht jeder Benutzer, selbst angemeldet, diesen Ordner (geben Sie %APPDATA% in die Adressleiste des Explorers ein) und diesen Registrierungsschlüssel.$\r$\n$\r$\nDie Spiele und Spieler, die eine frühere Version hier für alle Benutzer aufbewahrt hat (der Ordner profile und ProfileIndex.dat), bleiben erhalten, außer Sie setzen unten das Häkchen." \
    "Gemeinsame Profile der Installation ebenfalls entfernen" \
    "Der Profil-Editor, der Agent oder der Treiber-Host läuft noch. Schließen Sie den Editor (beantworten Sie seine Frage zum Speichern) und wählen Sie dann Wiederholen." \
    "Der Name des Ordners ist zu lang: Die Programme unterstützen nur Ordner mit höchstens ${MAX_FOLDER_CHARS} Zeichen. Wählen Sie einen kürzeren Ordner."
  !insertmacro TEXTS Italian "I tuoi profili" \
    "Scegli se conservare i profili condivisi dell'installazione." \
    "$(^NameDA) verrà rimosso da $INSTDIR.$\r$\n$\r$\nI giochi e i giocatori di ogni utente restano nella sua cartella %APPDATA%\${PUBLISHER}\${PRODUCT} e le sue impostazioni in HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Per rimuoverli, ogni utente, dopo aver effettuato l'accesso, elimina questa cartella (digita %APPDATA% nella barra degli indirizzi di Esplora file) e questa chiave del Registro di sistema.$\r$\n$\r$\nI giochi e i giocatori che una versione precedente conservava qui per tutti gli utenti (la cartella profile e ProfileIndex.dat) vengono conservati, a meno che tu non selezioni la casella qui sotto." \
    "Rimuovi anche i profili condivisi dell'installazione" \
    "L'editor dei profili, l'agente o l'host del driver è ancora in esecuzione. Chiudi l'editor (rispondi alla domanda sul salvataggio), quindi scegli Riprova." \
    "Il nome della cartella è troppo lungo: i programmi accettano una cartella di al massimo ${MAX_FOLDER_CHARS} caratteri. Scegli una cartella più corta."
  !insertmacro TEXTS Spanish "Sus perfiles" \
    "Elija si se conservan los perfiles compartidos de la instalación." \
    "$(^NameDA) se eliminará de $INSTDIR.$\r$\n$\r$\nLos juegos y jugadores de cada usuario permanecen en su carpeta %APPDATA%\${PUBLISHER}\${PRODUCT}, y su configuración en HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Para eliminarlos, cada usuario, con su sesión iniciada, elimina esa carpeta (escriba %APPDATA% en la barra de direcciones del Explorador de archivos) y esa clave del Registro.$\r$\n$\r$\nLos juegos y jugadores que una versión anterior guardaba aquí para todos los usuarios (la carpeta profile y ProfileIndex.dat) se conservan, salvo que marque la casilla de abajo." \
    "Eliminar también los perfiles compartidos de la instalación" \
    "El editor de perfiles, el agente o el host del controlador sigue en ejecución. Cierre el editor (responda a su pregunta sobre guardar) y elija Reintentar." \
    "El nombre de la carpeta es demasiado largo: los programas admiten una carpeta de ${MAX_FOLDER_CHARS} caracteres como máximo. Elija una carpeta más corta."
  !insertmacro TEXTS Russian "Ваши профили" \
    "Выберите, оставить ли общие профили установки." \
    "$(^NameDA) будет удалён из $INSTDIR.$\r$\n$\r$\nИгры и игроки каждого пользователя остаются в его папке %APPDATA%\${PUBLISHER}\${PRODUCT}, а его настройки — в разделе HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Чтобы удалить их, каждый пользователь, войдя в систему, удаляет эту папку (введите %APPDATA% в адресной строке проводника) и этот раздел реестра.$\r$\n$\r$\nИгры и игроки, которые прежняя версия хранила здесь для всех пользователей (папка profile и ProfileIndex.dat), остаются, если вы не отметите флажок ниже." \
    "Удалить также общие профили установки" \
    "Редактор профилей, агент или хост драйвера ещё работает. Закройте редактор (ответьте на его вопрос о сохранении) и выберите «Повтор»." \
    "Имя папки слишком длинное: программы принимают папку не длиннее ${MAX_FOLDER_CHARS} символов. Выберите папку с более коротким именем."
  !insertmacro TEXTS Portuguese "Os seus perfis" \
    "Escolha se os perfis partilhados da instalação são mantidos." \
    "$(^NameDA) será removido de $INSTDIR.$\r$\n$\r$\nOs jogos e jogadores de cada utilizador ficam na pasta %APPDATA%\${PUBLISHER}\${PRODUCT} desse utilizador, e as suas definições em HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Para os remover, cada utilizador, com a sessão iniciada, elimina essa pasta (escreva %APPDATA% na barra de endereço do Explorador de Ficheiros) e essa chave do registo.$\r$\n$\r$\nOs jogos e jogadores que uma versão anterior guardava aqui para todos os utilizadores (a pasta profile e ProfileIndex.dat) são mantidos, a menos que marque a caixa abaixo." \
    "Remover também os perfis partilhados da instalação" \
    "O editor de perfis, o agente ou o anfitrião do controlador ainda está em execução. Feche o editor (responda à pergunta sobre guardar) e escolha Repetir." \
    "O nome da pasta é demasiado longo: os programas aceitam uma pasta de no máximo ${MAX_FOLDER_CHARS} caracteres. Escolha uma pasta mais curta."
  !insertmacro TEXTS Dutch "Uw profielen" \
    "Kies of de gedeelde profielen van de installatie bewaard blijven." \
    "$(^NameDA) wordt verwijderd uit $INSTDIR.$\r$\n$\r$\nDe spellen en spelers van elke gebruiker blijven in diens map %APPDATA%\${PUBLISHER}\${PRODUCT}, de instellingen onder HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Om ze te verwijderen, verwijdert elke gebruiker, zelf aangemeld, die map (typ %APPDATA% in de adresbalk van Verkenner) en die registersleutel.$\r$\n$\r$\nDe spellen en spelers die een eerdere versie hier voor alle gebruikers bewaarde (de map profile en ProfileIndex.dat) blijven bewaard, tenzij u hieronder het vakje aanvinkt." \
    "Ook de gedeelde profielen van de installatie verwijderen" \
    "De profieleditor, de agent of de driverhost is nog actief. Sluit de editor (beantwoord de vraag over opslaan) en kies Opnieuw." \
    "De naam van de map is te lang: de programma's nemen een map van hoogstens ${MAX_FOLDER_CHARS} tekens. Kies een kortere map."
  !insertmacro TEXTS Japanese "プロファイル" \
    "インストール先の共有プロファイルを残すかどうかを選んでください。" \
    "$(^NameDA) を $INSTDIR から削除します。$\r$\n$\r$\n各ユーザーのゲームとプレイヤーはそのユーザーのフォルダー %APPDATA%\${PUBLISHER}\${PRODUCT} に、設定は HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT} に残ります。削除するには、各ユーザーが自分でサインインして、このフォルダー (エクスプローラーのアドレス バーに %APPDATA% と入力) とこのレジストリ キーを削除します。$\r$\n$\r$\n以前のバージョンがここに全ユーザー用に保存していたゲームとプレイヤー (profile フォルダーと ProfileIndex.dat) は、下のチェックを付けない限り残ります。" \
    "インストール先の共有プロファイルも削除する" \
    "プロファイル エディター、エージェント、またはドライバー ホストがまだ実行中です。エディターを閉じて (保存の確認に答えて)、[再試行] を選んでください。" \
    "フォルダー名が長すぎます。プログラムが扱えるフォルダー名は ${MAX_FOLDER_CHARS} 文字までです。もっと短いフォルダーを選んでください。"
  !insertmacro TEXTS TradChinese "您的設定檔" \
    "選擇是否保留安裝位置的共用設定檔。" \
    "$(^NameDA) 將從 $INSTDIR 移除。$\r$\n$\r$\n每位使用者的遊戲與玩家保留在該使用者的資料夾 %APPDATA%\${PUBLISHER}\${PRODUCT}，設定保留在 HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}。若要移除，請每位使用者登入後自行刪除該資料夾（在檔案總管的網址列輸入 %APPDATA%）與該登錄機碼。$\r$\n$\r$\n舊版在此為所有使用者保存的遊戲與玩家（profile 資料夾與 ProfileIndex.dat）會保留，除非勾選下方的方塊。" \
    "同時移除安裝位置的共用設定檔" \
    "設定檔編輯器、代理程式或驅動程式主機仍在執行。請關閉編輯器（回答是否儲存的問題），然後選擇「重試」。" \
    "資料夾名稱太長：程式最多只接受 ${MAX_FOLDER_CHARS} 個字元的資料夾。請選擇較短的資料夾。"
  !insertmacro TEXTS SimpChinese "您的配置文件" \
    "选择是否保留安装位置的共享配置文件。" \
    "$(^NameDA) 将从 $INSTDIR 中删除。$\r$\n$\r$\n每个用户的游戏和玩家保留在该用户的文件夹 %APPDATA%\${PUBLISHER}\${PRODUCT} 中，设置保留在 HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT} 中。要删除它们，请每个用户登录后自行删除该文件夹（在文件资源管理器的地址栏中输入 %APPDATA%）和该注册表项。$\r$\n$\r$\n旧版本在此为所有用户保存的游戏和玩家（profile 文件夹和 ProfileIndex.dat）将被保留，除非勾选下面的框。" \
    "同时删除安装位置的共享配置文件" \
    "配置文件编辑器、代理程序或驱动程序主机仍在运行。请关闭编辑器（回答是否保存的问题），然后选择“重试”。" \
    "文件夹名称太长：程序最多只接受 ${MAX_FOLDER_CHARS} 个字符的文件夹。请选择较短的文件夹。"
  !insertmacro TEXTS PortugueseBR "Seus perfis" \
    "Escolha se os perfis compartilhados da instalação serão mantidos." \
    "$(^NameDA) será removido de $INSTDIR.$\r$\n$\r$\nOs jogos e jogadores de cada usuário ficam na pasta %APPDATA%\${PUBLISHER}\${PRODUCT} do próprio usuário, e as configurações em HKEY_CURRENT_USER\Software\${PUBLISHER}\${PRODUCT}. Para removê-los, cada usuário, conectado à sua conta, exclui essa pasta (digite %APPDATA% na barra de endereços do Explorador de Arquivos) e essa chave do Registro.$\r$\n$\r$\nOs jogos e jogadores que uma versão anterior guardava aqui para todos os usuários (a pasta profile e ProfileIndex.dat) são mantidos, a menos que você marque a caixa abaixo." \
    "Remover também os perfis compartilhados da instalação" \
    "O editor de perfis, o agente ou o host do driver ainda está em execução. Feche o editor (responda à pergunta sobre salvar) e escolha Repetir." \
    "O nome da pasta é longo demais: os programas aceitam uma pasta de no máximo ${MAX_FOLDER_CHARS} caracteres. Escolha uma pasta mais curta."
  !insertmacro MORE_TEXTS English \
    "Setup cannot install into $INSTDIR. The programs in it run for every user, so the folder must be new, or one that only administrators can change. This folder, or a folder above it, was made or can be changed by someone else, or it holds program libraries (.dll) that are not part of $(^NameDA). Choose a new folder, for example under Program Files." \
    "Setup could not create the folder $INSTDIR with its access rights. Choose another folder." \
    "Start the editor" \
    "Open the user's guide" \
    "Setup will update $(^NameDA) in $INSTDIR from version $OldVersion to version ${VERSION}. Each user's games, players and settings are kept; the programs that are running are closed for the update.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) has been updated from version $OldVersion to version ${VERSION}.$\r$\n$\r$\nClick Finish to close Setup." \
    "Kelmar profile editor" \
    "User's guide" \
    "Uninstall ${PRODUCT}"
  !insertmacro MORE_TEXTS French \
    "Impossible d'installer dans $INSTDIR. Les programmes qu'il contient s'exécutent pour tous les utilisateurs : le dossier doit être nouveau, ou modifiable par les seuls administrateurs. Ce dossier, ou un dossier au-dessus de lui, a été créé ou peut être modifié par quelqu'un d'autre, ou il contient des bibliothèques de programme (.dll) qui ne font pas partie de $(^NameDA). Choisissez un nouveau dossier, par exemple dans Program Files." \
    "Impossible de créer le dossier $INSTDIR avec ses droits d'accès. Choisissez un autre dossier." \
    "Démarrer l'éditeur" \
    "Ouvrir le guide de l'utilisateur" \
    "Le programme d'installation va mettre à jour $(^NameDA) dans $INSTDIR de la version $OldVersion vers la version ${VERSION}. Les jeux, les joueurs et les réglages de chaque utilisateur sont conservés ; les programmes en cours d'exécution sont fermés pendant la mise à jour.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) a été mis à jour de la version $OldVersion vers la version ${VERSION}.$\r$\n$\r$\nCliquez sur Fermer pour quitter le programme d'installation." \
    "Éditeur de profils Kelmar" \
    "Guide de l'utilisateur" \
    "Désinstaller ${PRODUCT}"
  !insertmacro MORE_TEXTS German \
    "In $INSTDIR kann nicht installiert werden. Die Programme darin laufen für alle Benutzer, daher muss der Ordner neu sein oder ein Ordner, den nur Administratoren ändern können. Dieser Ordner oder ein Ordner darüber wurde von jemand anderem angelegt oder kann von jemand anderem geändert werden, oder er enthält Programmbibliotheken (.dll), die nicht zu $(^NameDA) gehören. Wählen Sie einen neuen Ordner, zum Beispiel unter Programme." \
    "Der Ordner $INSTDIR konnte nicht mit seinen Zugriffsrechten angelegt werden. Wählen Sie einen anderen Ordner." \
    "Editor starten" \
    "Benutzerhandbuch öffnen" \
    "Dieser Assistent aktualisiert $(^NameDA) in $INSTDIR von Version $OldVersion auf Version ${VERSION}. Die Spiele, Spieler und Einstellungen jedes Benutzers bleiben erhalten; laufende Programme werden für die Aktualisierung beendet.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) wurde von Version $OldVersion auf Version ${VERSION} aktualisiert.$\r$\n$\r$\nKlicken Sie auf Fertigstellen, um den Installationsassistenten zu schließen." \
    "Kelmar Profil-Editor" \
    "Benutzerhandbuch" \
    "${PRODUCT} deinstallieren"
  !insertmacro MORE_TEXTS Italian \
    "Impossibile installare in $INSTDIR. I programmi che contiene vengono eseguiti per tutti gli utenti, quindi la cartella deve essere nuova o modificabile solo dagli amministratori. Questa cartella, o una cartella che la contiene, è stata creata o può essere modificata da qualcun altro, oppure contiene librerie di programma (.dll) che non fanno parte di $(^NameDA). Scegli una nuova cartella, ad esempio in Programmi." \
    "Impossibile creare la cartella $INSTDIR con i suoi diritti di accesso. Scegli un'altra cartella." \
    "Avvia l'editor" \
    "Apri la guida dell'utente" \
    "Questo programma aggiornerà $(^NameDA) in $INSTDIR dalla versione $OldVersion alla versione ${VERSION}. I giochi, i giocatori e le impostazioni di ogni utente vengono conservati; i programmi in esecuzione vengono chiusi per l'aggiornamento.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) è stato aggiornato dalla versione $OldVersion alla versione ${VERSION}.$\r$\n$\r$\nScegli 'Chiudi' per chiudere il programma di installazione." \
    "Editor dei profili Kelmar" \
    "Guida dell'utente" \
    "Disinstalla ${PRODUCT}"
  !insertmacro MORE_TEXTS Spanish \
    "No se puede instalar en $INSTDIR. Los programas que contiene se ejecutan para todos los usuarios, así que la carpeta debe ser nueva o una que solo los administradores puedan modificar. Esta carpeta, o una carpeta superior, fue creada o puede ser modificada por otra persona, o contiene bibliotecas de programa (.dll) que no forman parte de $(^NameDA). Elija una carpeta nueva, por ejemplo en Archivos de programa." \
    "No se pudo crear la carpeta $INSTDIR con sus permisos de acceso. Elija otra carpeta." \
    "Iniciar el editor" \
    "Abrir la guía del usuario" \
    "Este programa actualizará $(^NameDA) en $INSTDIR de la versión $OldVersion a la versión ${VERSION}. Los juegos, jugadores y configuración de cada usuario se conservan; los programas en ejecución se cierran durante la actualización.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) se ha actualizado de la versión $OldVersion a la versión ${VERSION}.$\r$\n$\r$\nPresione Terminar para cerrar este asistente." \
    "Editor de perfiles Kelmar" \
    "Guía del usuario" \
    "Desinstalar ${PRODUCT}"
  !insertmacro MORE_TEXTS Russian \
    "Установка в $INSTDIR невозможна. Программы в этой папке запускаются для всех пользователей, поэтому папка должна быть новой или такой, которую могут изменять только администраторы. Эта папка или одна из папок над ней создана или может быть изменена кем-то другим, либо в ней есть библиотеки программ (.dll), не входящие в $(^NameDA). Выберите новую папку, например в Program Files." \
    "Не удалось создать папку $INSTDIR с её правами доступа. Выберите другую папку." \
    "Запустить редактор" \
    "Открыть руководство пользователя" \
    "Эта программа обновит $(^NameDA) в $INSTDIR с версии $OldVersion до версии ${VERSION}. Игры, игроки и настройки каждого пользователя сохраняются; запущенные программы на время обновления закрываются.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) обновлён с версии $OldVersion до версии ${VERSION}.$\r$\n$\r$\nНажмите кнопку $\"Готово$\" для выхода из программы установки." \
    "Редактор профилей Kelmar" \
    "Руководство пользователя" \
    "Удалить ${PRODUCT}"
  !insertmacro MORE_TEXTS Portuguese \
    "Não é possível instalar em $INSTDIR. Os programas nesta pasta são executados para todos os utilizadores, por isso a pasta tem de ser nova ou uma que só os administradores possam alterar. Esta pasta, ou uma pasta acima dela, foi criada ou pode ser alterada por outra pessoa, ou contém bibliotecas de programa (.dll) que não fazem parte de $(^NameDA). Escolha uma pasta nova, por exemplo em Programas." \
    "Não foi possível criar a pasta $INSTDIR com os seus direitos de acesso. Escolha outra pasta." \
    "Iniciar o editor" \
    "Abrir o guia do utilizador" \
    "Este assistente vai atualizar $(^NameDA) em $INSTDIR da versão $OldVersion para a versão ${VERSION}. Os jogos, jogadores e definições de cada utilizador são mantidos; os programas em execução são fechados durante a atualização.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) foi atualizado da versão $OldVersion para a versão ${VERSION}.$\r$\n$\r$\nClique em Terminar para fechar este assistente." \
    "Editor de perfis Kelmar" \
    "Guia do utilizador" \
    "Desinstalar ${PRODUCT}"
  !insertmacro MORE_TEXTS Dutch \
    "Installeren in $INSTDIR is niet mogelijk. De programma's erin draaien voor alle gebruikers, dus de map moet nieuw zijn of een map die alleen beheerders kunnen wijzigen. Deze map, of een map erboven, is door iemand anders gemaakt of kan door iemand anders worden gewijzigd, of bevat programmabibliotheken (.dll) die niet bij $(^NameDA) horen. Kies een nieuwe map, bijvoorbeeld onder Program Files." \
    "De map $INSTDIR kon niet met haar toegangsrechten worden gemaakt. Kies een andere map." \
    "De editor starten" \
    "De gebruikershandleiding openen" \
    "Deze wizard werkt $(^NameDA) in $INSTDIR bij van versie $OldVersion naar versie ${VERSION}. De spellen, spelers en instellingen van elke gebruiker blijven bewaard; actieve programma's worden voor het bijwerken gesloten.$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) is bijgewerkt van versie $OldVersion naar versie ${VERSION}.$\r$\n$\r$\nKlik op Voltooien om deze wizard te sluiten." \
    "Kelmar-profieleditor" \
    "Gebruikershandleiding" \
    "${PRODUCT} verwijderen"
  !insertmacro MORE_TEXTS Japanese \
    "$INSTDIR にはインストールできません。このフォルダーのプログラムはすべてのユーザーのために実行されるため、新しいフォルダーか、管理者だけが変更できるフォルダーである必要があります。このフォルダーまたはその上のフォルダーは、ほかの人が作成したか変更できるものであるか、$(^NameDA) に含まれないプログラム ライブラリ (.dll) があります。新しいフォルダーを選んでください (例: Program Files の下)。" \
    "フォルダー $INSTDIR をアクセス権付きで作成できませんでした。別のフォルダーを選んでください。" \
    "エディターを起動する" \
    "ユーザーズ ガイドを開く" \
    "セットアップは、$INSTDIR の $(^NameDA) をバージョン $OldVersion からバージョン ${VERSION} に更新します。各ユーザーのゲーム、プレイヤー、設定はそのまま残ります。実行中のプログラムは更新のために終了されます。$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) をバージョン $OldVersion からバージョン ${VERSION} に更新しました。$\r$\n$\r$\n「完了」をクリックしセットアップを閉じます。" \
    "Kelmar プロファイル エディター" \
    "ユーザーズ ガイド" \
    "${PRODUCT} のアンインストール"
  !insertmacro MORE_TEXTS TradChinese \
    "無法安裝到 $INSTDIR。其中的程式會為所有使用者執行，因此資料夾必須是新的，或只有系統管理員能變更的資料夾。此資料夾或其上層資料夾是由其他人建立或可由其他人變更，或其中含有不屬於 $(^NameDA) 的程式庫 (.dll)。請選擇新的資料夾，例如 Program Files 之下。" \
    "無法以其存取權限建立資料夾 $INSTDIR。請選擇其他資料夾。" \
    "啟動編輯器" \
    "開啟使用者指南" \
    "安裝程式將把 $INSTDIR 中的 $(^NameDA) 從版本 $OldVersion 更新為版本 ${VERSION}。每位使用者的遊戲、玩家與設定都會保留；執行中的程式會在更新時關閉。$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) 已從版本 $OldVersion 更新為版本 ${VERSION}。$\r$\n按 [完成(F)] 關閉安裝程式。" \
    "Kelmar 設定檔編輯器" \
    "使用者指南" \
    "解除安裝 ${PRODUCT}"
  !insertmacro MORE_TEXTS SimpChinese \
    "无法安装到 $INSTDIR。其中的程序会为所有用户运行，因此文件夹必须是新的，或者只有管理员才能更改的文件夹。此文件夹或其上级文件夹由其他人创建或可被其他人更改，或者其中含有不属于 $(^NameDA) 的程序库 (.dll)。请选择新的文件夹，例如 Program Files 下的文件夹。" \
    "无法以其访问权限创建文件夹 $INSTDIR。请选择其他文件夹。" \
    "启动编辑器" \
    "打开用户指南" \
    "安装程序将把 $INSTDIR 中的 $(^NameDA) 从版本 $OldVersion 更新到版本 ${VERSION}。每个用户的游戏、玩家和设置都会保留；正在运行的程序将在更新时关闭。$\r$\n$\r$\n$_CLICK" \
    "$(^NameDA) 已从版本 $OldVersion 更新到版本 ${VERSION}。$\r$\n点击 [完成(F)] 关闭安装程序。" \
    "Kelmar 配置文件编辑器" \
    "用户指南" \
    "卸载 ${PRODUCT}"
  !insertmacro MORE_TEXTS PortugueseBR \
    "Não é possível instalar em $INSTDIR. Os programas nessa pasta são executados para todos os usuários, então a pasta precisa ser nova ou uma que somente administradores possam alterar. Essa pasta, ou uma pasta acima dela, foi criada ou pode ser alterada por outra pessoa, ou contém bibliotecas de programa (.dll) que não fazem parte do $(^NameDA). Escolha uma pasta nova, por exemplo em Arquivos de Programas." \
    "Não foi possível criar a pasta $INSTDIR com seus direitos de acesso. Escolha outra pasta." \
    "Iniciar o editor" \
    "Abrir o guia do usuário" \
    "O instalador vai atualizar o $(^NameDA) em $INSTDIR da versão $OldVersion para a versão ${VERSION}. Os jogos, jogadores e configurações de cada usuário são mantidos; os programas em execução são fechados durante a atualização.$\r$\n$\r$\n$_CLICK" \
    "O $(^NameDA) foi atualizado da versão $OldVersion para a versão ${VERSION}.$\r$\n$\r$\nClique em Concluir para fechar o instalador." \
    "Editor de perfis Kelmar" \
    "Guia do usuário" \
    "Desinstalar ${PRODUCT}"
!macroend
