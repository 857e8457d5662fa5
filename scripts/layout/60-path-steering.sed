# The path's and the steering game's pending step and stick flag moved into their shared steering input (spatial::Conducao), its stick reading with them.
# Usage: git grep -lE 'f\.(Direcao|Joystick_Ativo|JoyStick1_Evento10)' -- tests/player/activities/spatial | xargs sed -i -E -f scripts/layout/60-path-steering.sed
s/\bf\.Direcao\b/f.conducao.Direcao/g
s/\bf\.Joystick_Ativo\b/f.conducao.Joystick_Ativo/g
s/\bf\.JoyStick1_Evento10\(/f.conducao.eixosDoJoystick(/g
