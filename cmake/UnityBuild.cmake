# The CI trees (sanitizer, web, fuzz) are unity builds: a batch of sources compiles as one unit,
# so the headers and their templates are compiled once per batch instead of once per file. Sources
# whose file-local names repeat another source's of the same library compile on their own. The
# tests are no unity build: their anonymous namespaces bring in names of both games.
set(PATHRIFT_UNITY_SOLO
  engine/core/Random.cpp              # s, the generator's state
  engine/audio/AudioSource.cpp        # Manager (tween/Tweens.cpp)
  engine/physics/Shapes.cpp           # kInf (PhysicsWorld.cpp, navigation/NavGrid.cpp)
  engine/physics/PhysicsWorld.cpp
  engine/tween/Ease.cpp               # kPi (render/MeshBuilder.cpp)
  engine/render/WorldDrawBuilder.cpp  # ToVec (UiDrawBuilder.cpp)
  engine/ui/EventSystem.cpp           # LocalMatrix (render/UiDrawBuilder.cpp)
  game/field/MilitaryBaseAnimator.cpp # EnemyFillID (ColorProvider.cpp)
  game/ui/Screen_HUD.cpp              # SetText, SetActive, ShowHealthBars (Screen_FieldHUD.cpp)
  game/ui/Screen_FieldLevelEnd.cpp
  game/ui/Screen_FieldStart.cpp
  game/ui/Screen_Start.cpp
  game/ui/SettingsPanel.cpp
  game/ui/UnitCard.cpp
  game/ui/LevelEndScreen.cpp
  game/ui/RVButton.cpp
  app/bots/FieldBot.cpp               # the repeat times (Bot.cpp)
  app/bots/GameView.cpp               # kSearchInterval, IsUnder (FieldGameView.cpp)
  app/bots/TouchScreen.cpp            # kFramesPerTap (FieldFinger.cpp)
  app/play/PlayReport.cpp             # Rounded (balance/BalanceReport.cpp)
)


# Marks the solo sources of TARGET (ROOT: the project's root folder).
function(pathrift_unity_solo target root)
  get_target_property(sources ${target} SOURCES)
  foreach(file ${PATHRIFT_UNITY_SOLO})
    if("${root}/${file}" IN_LIST sources)
      set_source_files_properties(${root}/${file} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
