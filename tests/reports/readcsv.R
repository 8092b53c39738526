# Reads a CSV file of the program with R's read.csv, as an analyst does, and writes each row
# it found as two lines: its cells as read (character, nothing converted) and each cell as
# as.numeric reads it ("" where that gives NA), the cells separated by the unit separator
# (0x1F). Run with a UTF-8 locale: Rscript readcsv.R FILE
args <- commandArgs(trailingOnly = TRUE)
f <- args[1]
width <- max(count.fields(f, sep = ",", quote = "\"", blank.lines.skip = TRUE, comment.char = ""), na.rm = TRUE)
d <- read.csv(f, header = FALSE, colClasses = "character", fill = TRUE, col.names = paste0("V", seq_len(width)),
              na.strings = character(0), fileEncoding = "UTF-8-BOM", strip.white = FALSE, comment.char = "",
              blank.lines.skip = TRUE, check.names = FALSE)
sep <- "\x1f"
for (i in seq_len(nrow(d))) {
  row <- as.character(unlist(d[i, ], use.names = FALSE))
  num <- suppressWarnings(as.numeric(row))
  writeLines(enc2utf8(paste(row, collapse = sep)), useBytes = TRUE)
  writeLines(paste(ifelse(is.na(num), "", sprintf("%.15g", num)), collapse = sep))
}
