# a comment
  tap  PlayButton   # after
expect-text Title  two  spaces 

	expect-store key a b
