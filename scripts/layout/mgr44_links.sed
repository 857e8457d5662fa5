# The manager's and the lesson runner's libraries renamed: old CMake target name -> new.
s#\btavelo_kestal_forms\b#tavelo_manager_forms#g
s#\btavelo_kestal_fixture\b#tavelo_manager_fixture#g
s#\btavelo_kestal_fuzzed\b#tavelo_manager_core_fuzzed#g
s#\btavelo_kestal\b#tavelo_manager_core#g
s#\btavelo_lessons\b#tavelo_lessons_core#g
