// ModKestal::Hook( is never called here: the installer takes no messages.
class QuietCore {};
