# The activity kinds that lived beside player/activities, moved under it, and
# their tests with them. Rewrites includes and build paths; safe to run again.
# Usage: git grep -lE 'player/(spatial|grid)' | xargs sed -i -f scripts/layout/acts44_paths.sed
s#\([\"/ ]\)player/spatial/balance/#\1player/activities/balance/#g
s#\([\"/ ]\)player/spatial/path/#\1player/activities/path/#g
s#\([\"/ ]\)player/spatial/point_list/#\1player/activities/point_list/#g
s#\([\"/ ]\)player/spatial/steering/#\1player/activities/steering/#g
s#\([\"/ ]\)player/spatial/#\1player/activities/spatial/#g
s#\([\"/ ]\)player/grid/#\1player/activities/grid/#g
s#\([\"/ ]\)player/spatial\([ \")]\)#\1player/activities/spatial\2#g
s#\([\"/ ]\)player/grid\([ \")]\)#\1player/activities/grid\2#g
