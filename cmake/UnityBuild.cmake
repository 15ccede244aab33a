# The CI trees (sanitizer, web, fuzz) are unity builds: a batch of sources compiles as one unit,
# so the headers and their templates are compiled once per batch instead of once per file. Sources
# whose file-local names repeat another source's of the same library (or tests of the same folder)
# compile on their own.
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
  tests/app/SaveProblemCommandTest.cpp          # kContent, Play
  tests/app/CutoutShotTest.cpp                  # stb_image's implementation (DeviceShotTest.cpp)
  tests/engine/render/MeshTest.cpp              # Texts
  tests/engine/physics/OverlapTest.cpp          # Names
  tests/engine/tween/TweenShortcutsTest.cpp     # kDt
  tests/engine/tween/TweenTest.cpp              # kDt
  tests/engine/tween/TweenStorageTest.cpp       # kDt
  tests/engine/ui/EventSystemTest.cpp           # kCenter
  tests/engine/ui/MaskTest.cpp                  # kCenter
  tests/game/units/statemachine/CombinedStateTransitionTest.cpp # Case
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

# The tests compile as units of one folder's sources (SIZE at most): tests of other folders bring
# other games' names into their anonymous namespaces. GCC takes a fixture in an anonymous namespace
# of an included source for a header's, which is no fault here.
function(pathrift_unity_by_folder target root size)
  get_target_property(sources ${target} SOURCES)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(source ${sources})
    file(RELATIVE_PATH file ${root} ${source})
    if(NOT file MATCHES "\\.cpp$" OR file IN_LIST PATHRIFT_UNITY_SOLO)
      continue()
    endif()
    get_filename_component(folder ${file} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${size}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${key}_${batch})
  endforeach()
endfunction()
