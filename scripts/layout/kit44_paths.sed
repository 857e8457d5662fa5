# Include paths of the forms kit's picture button, old -> new.
s#lessons/forms/imagem_botao\.h#common/ui/imagem_botao.h#g
