/* Declares an empty type, with no members, methods or base class at all. */
class GoodCore {};
