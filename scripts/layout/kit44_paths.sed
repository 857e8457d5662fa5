# The forms kit's one picture button: include path and names, old -> new.
# (A new `BotaoImagem(i, pai)` of the block runner still needs its options by
# hand: ImagemBotao(pai, {.indice = i, .cliqueAoPressionar = true,
# .legendaSemFigura = true, .ponteiroAoEntrar = true}).)
s#lessons/forms/imagem_botao\.h#common/ui/imagem_botao.h#g
s#ImagemBotao::ponteiroSobre#ImagemBotao::ponteiro#g
s#BotaoImagem::#ImagemBotao::#g
